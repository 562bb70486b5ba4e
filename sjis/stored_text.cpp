#include "sjis/stored_text.h"

#include <algorithm>
#include <cstdint>

#include "sjis/sjis.h"

namespace sjis {
namespace {

constexpr char32_t kReplacementChar = U'\uFFFD';
// Beyond this many cells the middle of an edit is converted anew rather than matched character by
// character; memo texts stay far below it.
constexpr std::size_t kMaxMatchCells = 4'000'000;

// The bytes of a character typed into the text.
std::optional<std::string> freshBytes(char32_t c) {
    if (c == U'\n') return std::string("\r\n");
    return fromUtf8(utf8Of(c));
}

}  // namespace

StoredText::StoredText(std::string_view bytes, Reading reading) {
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t len = charLengthAt(bytes, i);
        const char b = bytes[i];
        char32_t shown;
        if (b == '\r' || b == '\n') {
            len = (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
            shown = U'\n';
        } else if (b == '\x5C' && reading == Reading::Memo) {
            shown = U'\u00A5';
        } else {
            const std::string u = toUtf8(bytes.substr(i, len));
            auto cps = codePoints(u);
            if (cps && cps->size() == 1 && (*cps)[0] != kReplacementChar) {
                shown = (*cps)[0];
            } else {
                // As the reading of the whole text does: a lead byte before a byte that cannot
                // follow it stands alone.
                if (len == 2 && !canFollowLead(static_cast<unsigned char>(bytes[i + 1]))) len = 1;
                shown = kReplacementChar;
            }
        }
        units_.push_back({shown, std::string(bytes.substr(i, len))});
        shown_ += utf8Of(shown);
        i += len;
    }
}

std::optional<std::string> StoredText::bytesFor(std::string_view editedUtf8) const {
    const auto edited = codePoints(editedUtf8);
    if (!edited) return std::nullopt;
    const std::size_t n = units_.size(), m = edited->size();

    // Most edits change one stretch: what comes before and after it is kept as it is.
    std::size_t head = 0;
    while (head < n && head < m && units_[head].shown == (*edited)[head]) ++head;
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && units_[n - 1 - tail].shown == (*edited)[m - 1 - tail]) ++tail;

    // In the stretch between, the longest run of characters in common keeps its bytes too (an
    // edit at the start and another at the end of the text).
    const std::size_t a = n - head - tail, b = m - head - tail;
    std::vector<std::ptrdiff_t> keptUnit(b, -1);  // for each edited character of the stretch
    if (a > 0 && b > 0 && (a + 1) * (b + 1) <= kMaxMatchCells) {
        std::vector<std::uint16_t> len((a + 1) * (b + 1), 0);
        auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return len[i * (b + 1) + j]; };
        for (std::size_t i = a; i-- > 0;)
            for (std::size_t j = b; j-- > 0;)
                at(i, j) = units_[head + i].shown == (*edited)[head + j]
                               ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                               : std::max(at(i + 1, j), at(i, j + 1));
        for (std::size_t i = 0, j = 0; i < a && j < b;) {
            if (units_[head + i].shown == (*edited)[head + j]) {
                keptUnit[j++] = static_cast<std::ptrdiff_t>(head + i++);
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
    }

    std::string out;
    out.reserve(m * 2);
    // A lead byte of a damaged text stands alone before a byte that cannot follow it. Put before
    // one that can (something typed after it), it would turn that into another character: it is
    // no character, and goes.
    bool strayLead = false;
    auto append = [&](const std::string& bytes, bool stray) {
        if (strayLead && !bytes.empty() && canFollowLead(static_cast<unsigned char>(bytes.front()))) out.pop_back();
        // A lone CR kept before a lone LF would read as one line break with it: the LF becomes a
        // line break of its own, CR LF.
        if (out.ends_with('\r') && bytes.starts_with('\n')) out += '\r';
        out += bytes;
        strayLead = stray;
    };
    auto appendUnit = [&](const Unit& u) {
        append(u.bytes, u.bytes.size() == 1 && isLeadByte(static_cast<unsigned char>(u.bytes.front())));
    };
    for (std::size_t k = 0; k < head; ++k) appendUnit(units_[k]);
    for (std::size_t j = 0; j < b; ++j) {
        if (keptUnit[j] >= 0) {
            appendUnit(units_[static_cast<std::size_t>(keptUnit[j])]);
        } else if (auto fresh = freshBytes((*edited)[head + j])) {
            append(*fresh, false);
        } else {
            return std::nullopt;
        }
    }
    for (std::size_t k = n - tail; k < n; ++k) appendUnit(units_[k]);
    return out;
}

}  // namespace sjis
