// The help system: opens the program's help file at a context number. It speaks for itself (its
// own caption), as a separate help program would, through the message-box seam.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/message_box.h"

namespace platform {

// The contents topic.
constexpr std::int32_t kHelpContents = 1000;

class HelpSystem {
public:
    virtual ~HelpSystem() = default;
    virtual void open(std::int32_t context) = 0;
};

// Opens helpFile at a context. Until there is a viewer for the file, the help system says that
// the file was not found, or, when it exists, that it cannot be shown yet.
void openHelp(const std::filesystem::path& helpFile, std::int32_t context, MessageBoxes& messages);

// The help file "fusenban.hlp" of a folder.
class FileHelpSystem final : public HelpSystem {
public:
    FileHelpSystem(std::filesystem::path programDir, MessageBoxes& messages)
        : file_(std::move(programDir) / "fusenban.hlp"), messages_(messages) {}
    void open(std::int32_t context) override { openHelp(file_, context, messages_); }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    MessageBoxes& messages_;
};

// For tests: remembers every context it was asked for.
class RecordingHelpSystem final : public HelpSystem {
public:
    void open(std::int32_t context) override { opened.push_back(context); }
    std::vector<std::int32_t> opened;
};

}  // namespace platform
