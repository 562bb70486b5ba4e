/*
 * Supplies the title and version texts, each built once on first use and handed out by reference.
 */
#include "core/title.h"

#include "sjis/sjis.h"

namespace core {

const std::string& ProgramTitle() {
    static const std::string title = sjis::lit(kTitleUtf8);
    return title;
}

const std::string& VersionText() {
    static const std::string text = ProgramTitle() + "  Ver" + std::string(kVersionUtf8);
    return text;
}

}  // namespace core
