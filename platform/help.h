// The help system of this platform: the program's help file at a context number.
#pragma once

#include <cstdint>
#include <filesystem>

#include "core/help_system.h"
#include "core/message_box.h"

namespace platform {

// Opens helpFile at a context. Until there is a viewer for the file, the help system says that
// the file was not found, or, when it exists, that it cannot be shown yet.
void openHelp(const std::filesystem::path& helpFile, std::int32_t context, core::MessageBoxes& messages);

// The help file "fusenban.hlp" of a folder.
class FileHelpSystem final : public core::HelpSystem {
public:
    FileHelpSystem(std::filesystem::path programDir, core::MessageBoxes& messages)
        : file_(std::move(programDir) / "fusenban.hlp"), messages_(messages) {}
    void open(std::int32_t context) override { openHelp(file_, context, messages_); }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    core::MessageBoxes& messages_;
};

}  // namespace platform
