/*
 * Answers a request for help with a message box that names the help file and says either that it
 * is absent or that its topic cannot be displayed.
 */
#include "platform/help.h"

#include <string>

#include "sjis/sjis.h"

namespace platform {
namespace {

// The path as the message shows it; the bare name when the path does not fit Shift-JIS.
std::string shownName(const std::filesystem::path& file) {
    if (auto s = sjis::fromUtf8(file.string())) return *s;
    if (auto s = sjis::fromUtf8(file.filename().string())) return *s;
    // Reached when not even the bare name converts; plain ASCII needs no conversion.
    return "fusenban.hlp";
}

}  // namespace

void openHelp(const std::filesystem::path& helpFile, std::int32_t context, core::MessageBoxes& messages) {
    static const std::string caption = sjis::lit("ヘルプ");
    static const std::string notFound = sjis::lit("ヘルプ ファイル ");
    static const std::string notFoundEnd = sjis::lit(" が見つかりません。");
    static const std::string noViewer = sjis::lit(" を表示できません (トピック ");
    static const std::string noViewerEnd = sjis::lit(")。ヘルプの表示はまだ用意されていません。");
    std::error_code ec;
    // With ec the check does not throw: a path that cannot be examined counts as not found.
    if (!std::filesystem::is_regular_file(helpFile, ec)) {
        messages.show(caption, notFound + shownName(helpFile) + notFoundEnd, core::MsgIcon::Exclamation,
                      core::MsgButtons::Ok);
        return;
    }
    messages.show(caption, notFound + shownName(helpFile) + noViewer + std::to_string(context) + noViewerEnd,
                  core::MsgIcon::Exclamation, core::MsgButtons::Ok);
}

}  // namespace platform
