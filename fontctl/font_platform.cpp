#include "fontctl/font_platform.h"

#include "fontctl/default_printer.h"

#include <fontconfig/fontconfig.h>
#include <iconv.h>
#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace fontctl {
namespace {

// The library's device contexts. A window context wraps the host's handle of the window's
// context; a printer context stands for a destination of the print system.
enum class DcKind { Free, Window, Printer };

struct DcEntry {
    DcKind kind = DcKind::Free;
    CcWindow window = 0;
    CcDc hostDc = 0;
};

// Library-wide state: the library is loaded once per process, like any system library, and its
// contexts belong to the process.
struct State {
    const CcHostServices* host = nullptr;
    std::vector<DcEntry> dcs;  // handle = index + 1
};

State& state() {
    static State s;
    return s;
}

Dc newDc(const DcEntry& e) {
    auto& dcs = state().dcs;
    for (std::size_t i = 0; i < dcs.size(); ++i) {
        if (dcs[i].kind == DcKind::Free) {
            dcs[i] = e;
            return static_cast<Dc>(i + 1);
        }
    }
    if (dcs.size() >= 0xFFFF) return 0;
    dcs.push_back(e);
    return static_cast<Dc>(dcs.size());
}

DcEntry* entry(Dc dc) {
    auto& dcs = state().dcs;
    if (dc == 0 || dc > dcs.size() || dcs[dc - 1].kind == DcKind::Free) return nullptr;
    return &dcs[dc - 1];
}

// UTF-8 names from fontconfig into Shift-JIS.
class ToSjis {
public:
    ToSjis() : cd_(iconv_open("CP932", "UTF-8")) {}
    ~ToSjis() {
        if (ok()) iconv_close(cd_);
    }
    ToSjis(const ToSjis&) = delete;
    ToSjis& operator=(const ToSjis&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // False when a character cannot be held by Shift-JIS.
    bool convert(std::string_view in, std::string& out) {
        // Plain ASCII is the same in Shift-JIS (code page 932 keeps the backslash and tilde).
        bool ascii = true;
        for (char c : in) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) {
            out.assign(in);
            return true;
        }
        out.clear();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        char buf[256];
        while (left > 0) {
            char* dst = buf;
            std::size_t room = sizeof buf;
            std::size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buf, static_cast<std::size_t>(dst - buf));
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
        }
        return out.find('\0') == std::string::npos;
    }

private:
    iconv_t cd_;
};

}  // namespace

void setHost(const CcHostServices* h) { state().host = h; }
const CcHostServices* host() { return state().host; }

std::string GetProfileString(const char* section, const char* key, const char* def) {
    const std::string fallback = def ? def : "";
    if (!section || !key || strcasecmp(section, "windows") != 0 || strcasecmp(key, "device") != 0) return fallback;
    if (const char* line = std::getenv("FUSEN_FONT_DEVICE_LINE")) return line;
    return DefaultPrinterLine().value_or(fallback);
}

Dc CreateDC(const char* driver, const char* device, const char* port, const void*) {
    if (!driver || !device || !port || !*device || !*port) return 0;
    if (lstrcmpi(driver, "PDF") == 0) return newDc({DcKind::Printer, 0, 0});
    if (lstrcmpi(driver, "CUPS") == 0) return PrinterExists(device) ? newDc({DcKind::Printer, 0, 0}) : 0;
    return 0;
}

bool DeleteDC(Dc dc) {
    DcEntry* e = entry(dc);
    if (!e || e->kind != DcKind::Printer) return false;
    *e = DcEntry{};
    return true;
}

Dc GetWindowDC(CcWindow window) {
    const CcHostServices* h = host();
    if (!h || !h->GetWindowDC) return 0;
    CcDc hostDc = h->GetWindowDC(h->context, window);
    if (hostDc == 0) return 0;
    Dc dc = newDc({DcKind::Window, window, hostDc});
    if (dc == 0) h->ReleaseDC(h->context, window, hostDc);
    return dc;
}

int ReleaseDC(CcWindow window, Dc dc) {
    DcEntry* e = entry(dc);
    if (!e || e->kind != DcKind::Window || e->window != window) return 0;
    const CcHostServices* h = host();
    int r = h && h->ReleaseDC ? h->ReleaseDC(h->context, window, e->hostDc) : 0;
    *e = DcEntry{};
    return r;
}

int EnumFonts(Dc dc, const char* face, FontEnumProc proc, void* data) {
    if (!entry(dc) || !proc) return 0;
    // Screen and printers alike show the installed fonts: applications render the text and
    // send it to the printer with the fonts embedded.
    //
    // The fonts are read straight from fontconfig's font sets (the system's, then those the
    // application added), the order fontconfig holds them in. FcFontList would build and hash
    // a pattern per font on every call, which makes a list of a few hundred faces, read once
    // per face, several times slower.
    FcConfig* config = FcConfigReference(nullptr);
    if (!config) return 0;
    int last = 0;
    ToSjis conv;
    // The family texts belong to the configuration, which is held until the end.
    std::unordered_set<std::string_view> seen;
    std::string name;
    bool go = conv.ok();
    for (FcSetName which : {FcSetSystem, FcSetApplication}) {
        FcFontSet* set = go ? FcConfigGetFonts(config, which) : nullptr;
        for (int i = 0; set && go && i < set->nfont; ++i) {
            FcChar8* family = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
            std::string_view utf8(reinterpret_cast<const char*>(family));
            // A font file may carry its family with different further names (styles,
            // languages), and a family has a font per style: the face is its first name,
            // reported once.
            if (!seen.emplace(utf8).second) continue;
            if (!conv.convert(utf8, name) || name.empty()) continue;
            if (face && lstrcmpi(face, name.c_str()) != 0) continue;
            LogFont lf{name.c_str()};
            last = proc(&lf, data);
            go = last != 0;
        }
    }
    FcConfigDestroy(config);
    return last;
}

int lstrcmpi(const char* a, const char* b) {
    auto lead = [](unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); };
    auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
    const auto* p = reinterpret_cast<const unsigned char*>(a ? a : "");
    const auto* q = reinterpret_cast<const unsigned char*>(b ? b : "");
    for (;;) {
        // The second byte of a double-byte character may look like a letter; it never folds.
        if (lead(*p) && p[1] != 0 && lead(*q) && q[1] != 0) {
            if (p[0] != q[0]) return p[0] < q[0] ? -1 : 1;
            if (p[1] != q[1]) return p[1] < q[1] ? -1 : 1;
            p += 2;
            q += 2;
            continue;
        }
        unsigned char x = lead(*p) ? *p : fold(*p);
        unsigned char y = lead(*q) ? *q : fold(*q);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
        ++p;
        ++q;
    }
}

}  // namespace fontctl
