/*
 * Answers a help request by context number: the first folder that yields a book is loaded, the
 * topic is looked up in it, and the viewer, made at the first readable topic, shows it and comes
 * forward. A step that fails ends the request with a message box instead. The viewer keeps using
 * the book held here, so the book must stay in place once a viewer exists.
 */
#include "helpviewer/folder_help_system.h"

#include <string>

#include "helpviewer/help_viewer.h"
#include "sjis/sjis.h"

namespace helpviewer {
namespace {

// A path as a message shows it; its bare name when the path does not fit Shift-JIS.
std::string shownPath(const std::filesystem::path& path) {
    if (auto s = sjis::fromUtf8(path.string())) return *s;
    if (auto s = sjis::fromUtf8(path.filename().string())) return *s;
    return "?";
}

const std::string& caption() {
    static const std::string text = sjis::lit("ヘルプ");
    return text;
}

}  // namespace

FolderHelpSystem::FolderHelpSystem(std::vector<std::filesystem::path> folders, core::MessageBoxes& messages)
    : folders_(std::move(folders)), messages_(messages) {}

// Defined here, where HelpViewer is a complete type, as the unique_ptr needs to delete it.
FolderHelpSystem::~FolderHelpSystem() = default;

void FolderHelpSystem::open(std::int32_t context) {
    // A failed search leaves book_ empty, so the next request tries the folders again; a loaded
    // book is not read anew.
    if (!book_) {
        for (const std::filesystem::path& folder : folders_)
            if ((book_ = HelpBook::load(folder))) break;
    }
    if (!book_) {
        std::string places;
        for (const std::filesystem::path& folder : folders_) places += "\r\n" + shownPath(folder);
        messages_.show(caption(), sjis::lit("ヘルプが見つかりません。次の場所を探しました:") + places,
                       core::MsgIcon::Exclamation, core::MsgButtons::Ok);
        return;
    }
    // topicFor turns 0 into the number of the contents, so 0 fails here only when the map lacks
    // that entry.
    const HelpTopic* topic = book_->topicFor(context);
    if (!topic) {
        messages_.show(caption(),
                       sjis::lit("ヘルプには、この画面の説明 (トピック番号 ") + std::to_string(context) +
                           sjis::lit(") がありません。"),
                       core::MsgIcon::Exclamation, core::MsgButtons::Ok);
        return;
    }
    if (!topic->readable) {
        reportMissingTopic(book_->pathOf(*topic));
        return;
    }
    if (!viewer_)
        viewer_ = std::make_unique<HelpViewer>(
            *book_, [this](const QString& file) { reportMissingTopic(book_->folder() / file.toStdString()); });
    viewer_->showTopic(*topic);
    viewer_->bringToFront();
}

void FolderHelpSystem::reportMissingTopic(const std::filesystem::path& file) {
    messages_.show(caption(),
                   sjis::lit("ヘルプのトピック ") + shownPath(file) + sjis::lit(" が見つからないか、読み込めません。"),
                   core::MsgIcon::Exclamation, core::MsgButtons::Ok);
}

}  // namespace helpviewer
