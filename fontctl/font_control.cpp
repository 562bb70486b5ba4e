// The FONT library: the invisible control class "FONTControl", which tells how many font faces
// a device has (FontCount) and what face i is called (Fonts(i)); the device is the screen when
// IsScreen is True and the default printer when it is False.
#include <dlfcn.h>

#include <cstdint>
#include <string>

#include "fontctl/font_platform.h"
#include "customcontrol/custom_control.h"

#define FONT_EXPORT extern "C" __attribute__((visibility("default")))

FONT_EXPORT std::int16_t WEP(std::int16_t exitCode);
FONT_EXPORT std::int32_t VBINITCC(std::uint16_t hostVersion, std::uint16_t runMode, const CcHostServices* host);
FONT_EXPORT void VBTERMCC(void);
FONT_EXPORT std::int32_t FONTCTLPROC(CcInstance instance, CcWindow window, std::uint16_t msg, std::uint16_t wp,
                                     std::intptr_t lp);

namespace fontctl {
namespace {

enum Property : std::uint16_t { kName, kIndex, kLeft, kTop, kTag, kIsScreen, kFonts, kFontCount };

const CcPropertyInfo kProperties[] = {
    {"Name", CC_STD_NAME, CC_TYPE_TEXT, 0, 0, 0, 0},
    {"Index", CC_STD_INDEX, CC_TYPE_SHORT, 0, 0, 0, 0},
    {"Left", CC_STD_LEFT, CC_TYPE_LONG, 0, 0, 0, 0},
    {"Top", CC_STD_TOP, CC_TYPE_LONG, 0, 0, 0, 0},
    {"Tag", CC_STD_TAG, CC_TYPE_TEXT, 0, 0, 0, 0},
    // Kept by the host in the instance data; an assignment is also sent so that the printer
    // context is opened afresh.
    {"IsScreen", CC_STD_NONE, CC_TYPE_BOOLEAN, CC_PF_GET_DATA | CC_PF_SET_DATA | CC_PF_SET_MSG | CC_PF_SAVE, 0, 0, -1},
    {"Fonts", CC_STD_NONE, CC_TYPE_TEXT, CC_PF_GET_MSG | CC_PF_READ_ONLY, 0, 1, 0},
    {"FontCount", CC_STD_NONE, CC_TYPE_LONG, CC_PF_GET_MSG | CC_PF_READ_ONLY, 0, 0, 0},
};

const CcClassDescription kClass = {
    0x0200,                  // interface version
    CC_CF_INVISIBLE_AT_RUN,  // 0x80
    3,                       // redraw on horizontal and vertical size changes
    0,                       // window style
    2,                       // instance data: IsScreen
    8000,                    // toolbox picture
    {8001, 8003, 8006},      // the library's other pictures
    "FONTControl",
    "FONT",
    &FONTCTLPROC,
    sizeof kProperties / sizeof kProperties[0],
    kProperties,
    0,
    nullptr,
};

// Library-wide state.
struct Library {
    CcModule module = 0;
    Dc PrinterContext = 0;  // shared by every instance
};

Library& lib() {
    static Library l;
    return l;
}

// Library start: remember our module handle (the address the library is loaded at).
__attribute__((constructor)) void libraryStart() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryStart), &info) != 0)
        lib().module = reinterpret_cast<CcModule>(info.dli_fbase);
    lib().PrinterContext = 0;
    // The print system's and the font service's libraries keep process-wide data (their
    // connections, configuration, per-thread state) that they never give back. Unloading them
    // with us would lose that memory on every unload; they stay resident instead.
    for (const char* soname : {"libcups.so.2", "libfontconfig.so.1"})
        dlopen(soname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

std::int32_t defaultProcessing(CcInstance instance, CcWindow window, std::uint16_t msg, std::uint16_t wp,
                               std::intptr_t lp) {
    const CcHostServices* h = host();
    return h && h->DefaultProcessing ? h->DefaultProcessing(h->context, instance, window, msg, wp, lp) : 0;
}

CcString newHostString(CcInstance owner, const char* text) {
    const CcHostServices* h = host();
    return h && h->NewHostString ? h->NewHostString(h->context, static_cast<std::uint16_t>(owner >> 16), text) : 0;
}

void freeHostString(CcString s) {
    const CcHostServices* h = host();
    if (h && h->FreeHostString) h->FreeHostString(h->context, s);
}

// The next token of `text` from `pos`: leading separators are passed over, the token ends at
// the next separator, which is consumed. False when no token is left.
bool nextToken(const std::string& text, std::size_t& pos, const char* separators, std::string& token) {
    std::size_t start = text.find_first_not_of(separators, pos);
    if (start == std::string::npos) return false;
    std::size_t end = text.find_first_of(separators, start);
    token = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    pos = end == std::string::npos ? text.size() : end + 1;
    return true;
}

Dc OpenDefaultPrinter() {
    // The whole line is used: a printer name with its address easily passes 80 bytes.
    std::string line = GetProfileString("windows", "device", ",,,");
    std::size_t pos = 0;
    std::string device, driver, port;
    // A device name may contain blanks, so only "," ends it.
    if (!nextToken(line, pos, ",", device)) return 0;
    if (!nextToken(line, pos, ", ", driver)) return 0;
    if (!nextToken(line, pos, ", ", port)) return 0;
    return CreateDC(driver.c_str(), device.c_str(), port.c_str(), nullptr);
}

int countProc(const LogFont*, void* data) {
    ++*static_cast<std::int32_t*>(data);
    return 1;
}

std::int16_t CountFonts(Dc device) {
    std::int32_t count = 0;
    EnumFonts(device, nullptr, &countProc, &count);
    // Faces past the 16-bit index range could not be read by Fonts(i) anyway.
    return static_cast<std::int16_t>(count > INT16_MAX ? INT16_MAX : count);
}

struct FontPick {
    CcInstance owner;
    CcString result;
    std::int16_t skip;
    std::uint16_t found;
};

int pickProc(const LogFont* font, void* data) {
    auto* pick = static_cast<FontPick*>(data);
    if (pick->skip != 0) {
        --pick->skip;
        return 1;
    }
    if (pick->found == 1) return 0;
    const char* name = font->faceName;
    if (lstrcmpi(name, "Helv") == 0)
        name = "MS Sans Serif";
    else if (lstrcmpi(name, "Tms Rmn") == 0)
        name = "MS Serif";
    pick->found = 1;
    if (pick->result != 0) freeHostString(pick->result);
    pick->result = newHostString(pick->owner, name);
    return 0;
}

CcString FontNameAt(CcInstance instance, Dc device, std::int16_t i) {
    if (i >= 0) {
        FontPick pick{instance, 0, i, 0};
        EnumFonts(device, nullptr, &pickProc, &pick);
        if (pick.found != 0) return pick.result;
    }
    return newHostString(instance, "");
}

void reopenPrinter() {
    if (lib().PrinterContext != 0) DeleteDC(lib().PrinterContext);
    lib().PrinterContext = OpenDefaultPrinter();
}

}  // namespace
}  // namespace fontctl

using namespace fontctl;

std::int16_t WEP(std::int16_t) { return 1; }

std::int32_t VBINITCC(std::uint16_t, std::uint16_t, const CcHostServices* h) {
    if (!h || h->size < sizeof(CcHostServices) || !h->RegisterControl) return 0;
    setHost(h);
    return h->RegisterControl(h->context, lib().module, &kClass);
}

void VBTERMCC(void) {
    DeleteDC(lib().PrinterContext);
    lib().PrinterContext = 0;
    setHost(nullptr);
}

std::int32_t FONTCTLPROC(CcInstance instance, CcWindow window, std::uint16_t msg, std::uint16_t wp, std::intptr_t lp) {
    if (msg == CC_MSG_GET_PROPERTY && (wp == kIsScreen || wp == kFonts || wp == kFontCount)) {
        // IsScreen lives in the instance data, which the host reads itself.
        if (wp == kIsScreen) return 0;
        auto* req = reinterpret_cast<CcPropertyRequest*>(lp);
        if (!req) return CC_ERR_INVALID_VALUE;
        const CcHostServices* h = host();
        const void* data = h && h->InstanceData ? h->InstanceData(h->context, instance) : nullptr;
        if (!data) return CC_ERR_NO_INSTANCE;
        const bool screen = *static_cast<const std::int16_t*>(data) != 0;
        const Dc device = screen ? GetWindowDC(window) : lib().PrinterContext;
        if (wp == kFonts)
            req->value = static_cast<std::int32_t>(FontNameAt(instance, device, req->index));
        else
            req->value = CountFonts(device);
        if (screen && device != 0) ReleaseDC(window, device);
        return 0;
    }
    if (msg == CC_MSG_SET_PROPERTY && (wp == kIsScreen || wp == kFonts)) {
        reopenPrinter();
        return 0;
    }
    return defaultProcessing(instance, window, msg, wp, lp);
}
