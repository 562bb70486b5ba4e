// The FONT library's own layer of the system calls it needs, on Linux: the system profile's
// default-printer line (CUPS), device contexts for printers and for the control's window, the
// font enumeration (fontconfig) and the case-insensitive comparison of face names.
#pragma once

#include <cstdint>
#include <string>

#include "customcontrol/custom_control.h"

namespace fontctl {

using Dc = std::uint16_t;  // 0 = none

// The host the library talks to; set by VBINITCC, cleared by VBTERMCC.
void setHost(const CcHostServices* host);
const CcHostServices* host();

// The value of `key` in `section` of the system profile, `def` when there is none. Only
// "windows"/"device" exists: the default printer as "name,driver,port". The environment
// variable FUSEN_FONT_DEVICE_LINE, when set (even empty), stands for the profile entry;
// otherwise it is DefaultPrinterLine (default_printer.h): CUPS' default destination as
// "name,CUPS,uri", or the print-to-file destination "Print to File (PDF),PDF,FILE:" when CUPS
// has no default printer or does not answer within a second.
std::string GetProfileString(const char* section, const char* key, const char* def);

// A printer device context: driver "CUPS" for a destination CUPS knows (by name), "PDF" for
// printing to a file. 0 when the driver is unknown, the printer does not exist, or CUPS does not
// answer within a second.
Dc CreateDC(const char* driver, const char* device, const char* port, const void* initData);
// True when dc was a printer context of ours and is now gone; false (and nothing happens) for 0.
bool DeleteDC(Dc dc);

// The device context of a window of the host, and its release.
Dc GetWindowDC(CcWindow window);
int ReleaseDC(CcWindow window, Dc dc);

// A font as the enumeration reports it.
struct LogFont {
    const char* faceName;  // Shift-JIS, zero-terminated
};
// Returns non-zero to go on, 0 to stop.
using FontEnumProc = int (*)(const LogFont* font, void* data);

// Reports the fonts of the device to proc, one per face name when face is null (otherwise only
// that face), in the order the font service reports them. Faces whose name Shift-JIS cannot hold
// are not reported. Returns the last result of proc, 0 when the device is not valid or has no font.
int EnumFonts(Dc dc, const char* face, FontEnumProc proc, void* data);

// Case-insensitive comparison of Shift-JIS texts; only single-byte letters fold.
int lstrcmpi(const char* a, const char* b);

}  // namespace fontctl
