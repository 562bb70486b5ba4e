// Shift-JIS text from files and from the window system: whatever the bytes, the UTF-8 shown is
// well formed, conversion goes character by character, text shown converts back to bytes that
// show the same, bytes the user did not touch come back unchanged, and a cut never leaves half a
// character.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/text_routines.h"
#include "fuzz/fuzz_check.h"
#include "sjis/reading.h"
#include "sjis/sjis.h"
#include "sjis/stored_text.h"

namespace {

using fuzz::check;

// Whether `at` is where a character of `text` starts (or its end). Only a lead byte followed by a
// byte that can end a character makes a double-byte character; a lead byte before anything else
// stands alone, and cutting after it cuts no character.
bool boundary(std::string_view text, std::size_t at) {
    std::size_t i = 0;
    while (i < at) {
        const bool pair = sjis::isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() &&
                          sjis::canFollowLead(static_cast<unsigned char>(text[i + 1]));
        i += pair ? 2 : 1;
    }
    return i == at;
}

// The single-byte characters of a Shift-JIS text below 80, less "?".
std::string asciiOf(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += sjis::charLengthAt(text, i))
        if (sjis::charLengthAt(text, i) == 1 && static_cast<unsigned char>(text[i]) < 0x80 && text[i] != '?')
            out += text[i];
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::size_t limit = in.ConsumeIntegralInRange<std::size_t>(0, 260);
    const std::size_t splitChar = in.ConsumeIntegralInRange<std::size_t>(0, 300);
    const sjis::Reading reading = in.ConsumeBool() ? sjis::Reading::Memo : sjis::Reading::Plain;
    const std::string text = in.ConsumeRemainingBytesAsString();

    const std::string shown = sjis::toUtf8(text);
    check(fuzz::validUtf8(shown), "the text shown is no UTF-8");

    // Character by character: the two halves of a text at a character convert as the whole does.
    const std::size_t split = sjis::byteOffsetOfChar(text, splitChar);
    check(boundary(text, split), "a character offset is inside a character");
    check(sjis::charIndexOfByte(text, split) == std::min(splitChar, sjis::charCount(text)),
          "character offset and index disagree");
    check(sjis::toUtf8(text.substr(0, split)) + sjis::toUtf8(text.substr(split)) == shown,
          "a text converts otherwise than its two halves");

    // What is shown converts back, and the bytes it gives show the same.
    if (shown.find("\xEF\xBF\xBD") == std::string::npos) {
        const auto back = sjis::fromUtf8(shown);
        check(back.has_value(), "a text shown cannot be stored again");
        check(sjis::toUtf8(*back) == shown, "the stored text shows otherwise than before");
        check(sjis::charCount(*back) == sjis::charCount(text), "storing changes the number of characters");
    }

    // Text from the window system: stored only when it is UTF-8, and then back as it was shown.
    if (const auto stored = sjis::fromUtf8(text)) {
        check(fuzz::validUtf8(text), "text that is no UTF-8 was stored");
        check(fuzz::validUtf8(sjis::toUtf8(*stored)), "stored text shows as no UTF-8");
    }
    check(sjis::canEncode(text) == sjis::fromUtf8(text).has_value(), "canEncode and fromUtf8 disagree");
    // A message made of any bytes (a path): no byte below 80 is lost, however broken what stands
    // before it.
    std::string inputAscii;
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x80 && c != '?') inputAscii += c;
    check(asciiOf(sjis::fromUtf8Lossy(text)) == inputAscii, "the lossy conversion drops a byte it could show");

    // A stored text opened for editing: what the user leaves alone keeps its bytes, however odd
    // they are, and an edit at either end keeps all the rest and shows as it was typed.
    const sjis::StoredText stored(text, reading);
    const std::string& opened = stored.shownUtf8();
    check(fuzz::validUtf8(opened), "an opened text is no UTF-8");
    check(stored.bytesFor(opened) == text, "a text left as it was does not keep its bytes");
    // (A lead byte that stood alone at the end goes: it would join the letter typed after it.)
    const bool strayLeadAtEnd = !text.empty() && sjis::isLeadByte(static_cast<unsigned char>(text.back())) &&
                                opened.ends_with("\uFFFD") && boundary(text, text.size() - 1);
    // "a" would join a lead byte before it, DEL (7F) never does.
    for (const std::string typed : {"a", "\x7F"}) {
        for (const bool atEnd : {false, true}) {
            const bool drops = atEnd && strayLeadAtEnd && sjis::canFollowLead(static_cast<unsigned char>(typed[0]));
            const std::string edited = atEnd ? opened + typed : typed + opened;
            const auto bytes = stored.bytesFor(edited);
            const std::string kept = drops ? text.substr(0, text.size() - 1) : text;
            check(bytes == (atEnd ? kept + typed : typed + kept), "an edit at one end changes the rest");
            const std::string shows = drops ? opened.substr(0, opened.size() - 3) + typed : edited;
            check(sjis::StoredText(*bytes, reading).shownUtf8() == shows, "an edited text shows otherwise once stored");
        }
    }
    // One character deleted: what is kept on either side never joins into another character or
    // line break. Only a stray lead byte that would join what now follows it goes with it.
    if (const auto chars = sjis::codePoints(opened); chars && !chars->empty()) {
        std::size_t at = splitChar % chars->size();
        // Of a run of equal characters the edit takes the last one for the deleted one.
        while (at + 1 < chars->size() && (*chars)[at + 1] == (*chars)[at]) ++at;
        std::u32string left = *chars;
        left.erase(at, 1);
        std::string edited;
        for (char32_t c : left) edited += sjis::utf8Of(c);
        const auto bytes = stored.bytesFor(edited);
        check(bytes.has_value(), "a deletion cannot be stored");
        const std::string shows = sjis::StoredText(*bytes, reading).shownUtf8();
        std::u32string withoutLead = left;
        if (at > 0 && left[at - 1] == U'\uFFFD') withoutLead.erase(at - 1, 1);
        std::string editedWithoutLead;
        for (char32_t c : withoutLead) editedWithoutLead += sjis::utf8Of(c);
        check(shows == edited || shows == editedWithoutLead, "a deletion joins what was kept on either side");
    }

    // Cuts keep whole characters.
    const std::string cut = sjis::cutBytes(text, limit);
    check(text.compare(0, cut.size(), cut) == 0, "the cut is no start of the text");
    check(cut.size() <= limit, "the cut is too long");
    check(text.size() <= limit ? cut == text : cut.size() + 1 >= limit, "the cut drops more than half a character");
    check(boundary(text, cut.size()), "the cut leaves half a character");

    const std::string trimmed = core::TrimTrailing(text);
    check(text.compare(0, trimmed.size(), trimmed) == 0, "the trimmed text is no start of the text");
    check(trimmed.empty() || (trimmed.back() != ' ' && trimmed.back() != '\r' && trimmed.back() != '\n'),
          "trailing blanks or line breaks are left");
    for (std::size_t i = trimmed.size(); i < text.size(); ++i)
        check(text[i] == ' ' || text[i] == '\r' || text[i] == '\n', "more than blanks and line breaks were trimmed");
    check(boundary(text, trimmed.size()), "the trim leaves half a character");
    return 0;
}
