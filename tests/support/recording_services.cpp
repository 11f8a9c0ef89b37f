#include "support/recording_services.h"

namespace test_support {

RecordingServices& recorder()
{
    static RecordingServices r;
    return r;
}

void ServicesEnvironment::SetUp()
{
    platform::installServices(&recorder());
}
void ServicesEnvironment::TearDown()
{
    platform::installServices(nullptr);
}

} // namespace test_support
