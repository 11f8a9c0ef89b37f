#include "support/recording_services.h"

#include <gtest/gtest.h>

using test_support::WithServices;

TEST_F(WithServices, FatalExitReachesTheTestAsAnException)
{
    EXPECT_THROW(platform::services().fatalExit(3), platform::FatalExit);
}
