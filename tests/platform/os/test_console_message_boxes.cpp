// Messages of a program without its display go to the error output, and nobody answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/os/console_message_boxes.h"
#include "sjis/sjis.h"

namespace {

// With nobody to ask, a question gets the answer that declines: Cancel or No. A plain message has
// only Ok.
TEST(ConsoleMessageBoxes, WriteTheTextInUtf8AndAnswerWhatDoesNothing) {
    struct Case {
        core::MsgButtons buttons;
        core::MsgAnswer answer;
    };
    const Case cases[] = {{core::MsgButtons::Ok, core::MsgAnswer::Ok},
                          {core::MsgButtons::OkCancel, core::MsgAnswer::Cancel},
                          {core::MsgButtons::YesNo, core::MsgAnswer::No}};
    for (const auto& c : cases) {
        // A temporary file takes the place of the error output and vanishes when closed.
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        platform::ConsoleMessageBoxes console(out);
        // The title goes in as Shift_JIS and is expected back in UTF-8, ahead of a colon and the
        // text.
        EXPECT_EQ(console.show(sjis::lit("ﾌｾﾝﾊﾞﾝ"), "I/O Error (21) FUSENBAN.DAT", core::MsgIcon::Stop, c.buttons),
                  c.answer);
        // Goes back to the start; C also requires a repositioning between writing and reading one
        // stream.
        std::rewind(out);
        char buffer[256] = {};
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, out);
        std::fclose(out);
        EXPECT_EQ(std::string(buffer, n), "ﾌｾﾝﾊﾞﾝ: I/O Error (21) FUSENBAN.DAT\n");
    }
}

}  // namespace
