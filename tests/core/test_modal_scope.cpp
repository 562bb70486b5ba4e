// The dialog-open flag around a modal display: set inside, put back on every way out.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/modal_scope.h"
#include "tests/support/fixed_program.h"

namespace {

TEST(ModalScopeTest, TheFlagIsSetInsideAndPutBackOnEveryWayOut) {
    fusen_test::FixedProgram fixed;
    auto& flag = fixed.program.shared.dialogOpen;
    {
        core::ModalScope open(fixed.program);
        EXPECT_EQ(flag, 1);
    }
    EXPECT_EQ(flag, 0);

    try {
        core::ModalScope open(fixed.program);
        throw std::runtime_error("a handler failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(flag, 0) << "an exception leaves no dialog marked open";

    // A dialog opened from a dialog: when it closes the outer one is still open.
    {
        core::ModalScope outer(fixed.program);
        {
            core::ModalScope inner(fixed.program);
            EXPECT_EQ(flag, 1);
        }
        EXPECT_EQ(flag, 1);
    }
    EXPECT_EQ(flag, 0);
}

}  // namespace
