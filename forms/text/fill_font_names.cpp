#include "forms/text/fill_font_names.h"

#include <QComboBox>

#include "customcontrol/control_host.h"
#include "platform/qt/qt_text.h"

namespace platform {

void FillFontNames(QComboBox* list, const std::string& wantedSjis, platform::FontListControl& fntCtl) {
    if (!list) return;
    // Selection is by the bytes the control gave, not by the converted text: two names that
    // read alike after conversion are still different faces.
    int selected = -1;
    const long count = fntCtl.fontCount();
    for (long i = 0; i < count; ++i) {
        std::string name = fntCtl.fontName(static_cast<int>(i));
        list->addItem(platform::toQt(name));
        if (name == wantedSjis) selected = list->count() - 1;
    }
    list->setCurrentIndex(selected);
}

}  // namespace platform
