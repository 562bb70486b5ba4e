#include "core/colour_words.h"

#include <algorithm>
#include <cmath>

#include "sjis/sjis.h"

namespace core {
namespace {

struct HueWords {
    double upTo;       // degrees, exclusive
    double darkBelow;  // luma, 0..1: how bright a colour of the hue looks to the eye
    ColourWord dark, plain, pale;
};

// Hue ranges in degrees from red through yellow, green and blue back to red. The eye sees blue
// far darker than green at the same strength, so a hue is dark below a brightness of its own:
// pure blue is still 青, navy is 紺; a half-strength orange is already 茶色.
constexpr HueWords kHues[] = {
    {15, 0.25, {"赤", "赤い"}, {"赤", "赤い"}, {"桃色", "桃色の"}},
    {45, 0.32, {"茶色", "茶色の"}, {"橙色", "橙色の"}, {"薄橙", "薄橙の"}},
    {70, 0.25, {"オリーブ色", "オリーブ色の"}, {"黄色", "黄色い"}, {"黄色", "黄色い"}},
    {90, 0.25, {"黄緑", "黄緑の"}, {"黄緑", "黄緑の"}, {"黄緑", "黄緑の"}},
    {165, 0.25, {"深緑", "深緑の"}, {"緑", "緑の"}, {"薄緑", "薄緑の"}},
    {195, 0.40, {"青緑", "青緑の"}, {"水色", "水色の"}, {"水色", "水色の"}},
    {245, 0.08, {"紺", "紺の"}, {"青", "青い"}, {"水色", "水色の"}},
    {290, 0.25, {"紫", "紫の"}, {"紫", "紫の"}, {"薄紫", "薄紫の"}},
    {345, 0.25, {"赤紫", "赤紫の"}, {"赤紫", "赤紫の"}, {"桃色", "桃色の"}},
    {360, 0.25, {"赤", "赤い"}, {"赤", "赤い"}, {"桃色", "桃色の"}},
};

constexpr ColourWord kBlack{"黒", "黒い"};
constexpr ColourWord kDarkGrey{"濃い灰色", "濃い灰色の"};
constexpr ColourWord kGrey{"灰色", "灰色の"};
constexpr ColourWord kWhite{"白", "白い"};

// Lightness and the spread of the components, 0..1, as the HSL model has them.
constexpr double kBlackBelow = 0.12;
constexpr double kWhiteAbove = 0.95;
constexpr double kGreyChromaBelow = 0.12;
constexpr double kPaleAbove = 0.75;

}  // namespace

ColourWord ColourWordOf(std::uint32_t color) {
    const double r = (color & 0xFF) / 255.0, g = ((color >> 8) & 0xFF) / 255.0, b = ((color >> 16) & 0xFF) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const double lightness = (hi + lo) / 2, chroma = hi - lo;
    if (lightness < kBlackBelow) return kBlack;
    if (lightness > kWhiteAbove) return kWhite;
    if (chroma < kGreyChromaBelow) {
        if (lightness < 0.2) return kBlack;
        if (lightness < 0.4) return kDarkGrey;
        return lightness > 0.9 ? kWhite : kGrey;
    }
    double hue = 0;
    if (hi == r)
        hue = 60 * std::fmod((g - b) / chroma + 6, 6);
    else if (hi == g)
        hue = 60 * ((b - r) / chroma + 2);
    else
        hue = 60 * ((r - g) / chroma + 4);
    const HueWords* words = &kHues[std::size(kHues) - 1];
    for (const HueWords& h : kHues)
        if (hue < h.upTo) {
            words = &h;
            break;
        }
    const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
    if (luma < words->darkBelow) return words->dark;
    if (lightness > kPaleAbove) return words->pale;
    return words->plain;
}

std::string ColoursInWords(std::uint32_t back, std::uint32_t fore) {
    static const std::string kGround = sjis::lit("の地に"), kLetters = sjis::lit("文字");
    return sjis::lit(ColourWordOf(back).noun) + kGround + sjis::lit(ColourWordOf(fore).attributive) + kLetters;
}

std::string SchemeSpokenName(int index, std::string_view name, std::uint32_t back, std::uint32_t fore) {
    static const std::string kUnnamed = sjis::lit("配色 "), kComma = sjis::lit("、");
    std::string spoken = name.empty() ? kUnnamed + std::to_string(index) : std::string(name);
    return spoken + kComma + ColoursInWords(back, fore);
}

}  // namespace core
