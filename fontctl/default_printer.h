// The default printer of the print system (CUPS), found the way CUPS finds it, but asked of the
// server with a bound: a server that is configured but out of reach (a laptop away from its
// office) costs about a second at start-up, not the minutes of CUPS' own timeouts.
#pragma once

#include <optional>
#include <string>

namespace fontctl {

// The device line of printing to a file: the default when there is no printer to use.
inline constexpr const char* kPrintToFileLine = "Print to File (PDF),PDF,FILE:";

// How long one question to the print server may take, connecting included: somewhat under a
// second, so that a silent server costs the start-up at most one second with all else it does.
inline constexpr int kServerTimeoutMs = 900;

// The default printer as the system profile's "device" line: "name,CUPS,device-uri" for the
// default destination; the print-to-file line when there is none (no printer at all, or printers
// of which none is the default) and when the server does not answer in time; nothing when the
// destination the user named as default (see UserDefaultName) is unknown to the server.
std::optional<std::string> DefaultPrinterLine();

// Whether the print server knows a destination of that name (case does not matter, as for CUPS).
// False also when the server does not answer in time.
bool PrinterExists(const std::string& name);

// The default destination named without asking the server: LPDEST, else PRINTER unless it is
// "lp" (which the login scripts of many systems set), else the first "Default" line of the
// user's ~/.cups/lpoptions, else that of $CUPS_SERVERROOT/lpoptions (/etc/cups). The instance
// after a "/" is dropped. Empty when nothing names one.
std::string UserDefaultName();

}  // namespace fontctl
