// Every test draws with the fonts of tests/support/fonts.conf: exactly the font files it accepts,
// all of them there. A font package that is missing or has moved its files fails here, by name,
// rather than as a drawing that differs somewhere else; a font of the machine that slips through
// the configuration fails here too.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::set<std::string> acceptedFiles(const std::string& conf) {
    std::ifstream in(conf);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const std::size_t from = all.find("<acceptfont>"), to = all.find("</acceptfont>");
    std::set<std::string> files;
    if (from == std::string::npos || to == std::string::npos) return files;
    const std::string accepted = all.substr(from, to - from);
    const std::regex glob("<glob>([^<]*)</glob>");
    for (std::sregex_iterator it(accepted.begin(), accepted.end(), glob), end; it != end; ++it)
        files.insert((*it)[1].str());
    return files;
}

TEST(FontsOfTheTests, AreExactlyTheFilesTheirConfigurationAccepts) {
    const char* conf = std::getenv("FONTCONFIG_FILE");
    ASSERT_NE(conf, nullptr) << "the tests run without their own font configuration";
    EXPECT_TRUE(std::string(conf).ends_with("tests/support/fonts.conf")) << conf;
    const std::set<std::string> accepted = acceptedFiles(conf);
    ASSERT_FALSE(accepted.empty()) << "no <acceptfont> globs in " << conf;
    for (const std::string& file : accepted)
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file << " is missing: see scripts/install-deps.sh";

    FcConfig* config = FcInitLoadConfigAndFonts();
    ASSERT_NE(config, nullptr);
    std::set<std::string> seen;
    if (FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                seen.insert(reinterpret_cast<const char*>(file));
        }
    }
    FcConfigDestroy(config);
    for (const std::string& file : seen) EXPECT_TRUE(accepted.contains(file)) << file << " is seen by the tests";
    for (const std::string& file : accepted) EXPECT_TRUE(seen.contains(file)) << file << " is not seen by the tests";
}

}  // namespace
