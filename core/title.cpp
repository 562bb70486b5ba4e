#include "core/title.h"

#include "sjis/sjis.h"

namespace core {

const std::string& ProgramTitle() {
    static const std::string title = sjis::lit(kTitleUtf8);
    return title;
}

}  // namespace core
