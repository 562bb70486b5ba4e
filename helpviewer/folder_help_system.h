// The help system of this platform: the program's help folder, shown at a context number in the
// help viewer. Like a separate help program it speaks for itself, in message boxes captioned
// "ヘルプ", when the help or a topic cannot be found.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/help_system.h"
#include "core/message_box.h"
#include "helpviewer/help_book.h"

namespace helpviewer {

class HelpViewer;

class FolderHelpSystem final : public core::HelpSystem {
public:
    // The first of `folders` that holds a help is used (core::HelpFolders gives the program's).
    FolderHelpSystem(std::vector<std::filesystem::path> folders, core::MessageBoxes& messages);
    ~FolderHelpSystem() override;

    // Shows the topic of the context (0: the contents) in the one viewer window, which comes to
    // the front; returns at once.
    void open(std::int32_t context) override;

    const std::vector<std::filesystem::path>& folders() const { return folders_; }
    // The viewer, once a topic was shown.
    HelpViewer* viewer() const { return viewer_.get(); }

private:
    void reportMissingTopic(const std::filesystem::path& file);

    std::vector<std::filesystem::path> folders_;
    core::MessageBoxes& messages_;
    std::optional<HelpBook> book_;  // loaded at the first request that finds it
    std::unique_ptr<HelpViewer> viewer_;
};

}  // namespace helpviewer
