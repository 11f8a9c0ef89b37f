/*
 * Checks how web and mail links are built, accepted or refused, with recording services standing
 * in for the desktop. Addresses handed to the desktop and message boxes shown end up in two lists,
 * which the tests read after each call. fnOpenLink reports success as a bool, while fnShellOpen
 * follows the ShellExecute convention in which a result above 32 means success.
 */
#include "common/util.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>

namespace {

class Links : public test_support::WithServices {};

TEST_F(Links, OpenLinkBuildsTheAddressByKind)
{
    struct Case {
        const char* kind;
        const char* address;
        const char* opened;
    };
    const Case cases[] = {
        {"http", "example.com/news", "http://example.com/news"},
        {"HTTP", "http://example.com/a?b=1", "http://example.com/a?b=1"},
        {"Http", "https://example.com/", "https://example.com/"},
        {"EMAIL", "ann@example.com", "mailto:ann@example.com"},
        {"email", "ann@example.com?subject=Results", "mailto:ann@example.com?subject=Results"},
    };
    for (const Case& c : cases) {
        // The lists grow with each call, so without this the second case would find two addresses.
        services().clear();
        EXPECT_TRUE(fnOpenLink(c.kind, c.address)) << c.kind << " " << c.address;
        ASSERT_EQ(services().urls.size(), 1u) << c.address;
        EXPECT_EQ(services().urls[0].toString().toStdString(), c.opened);
        EXPECT_TRUE(services().boxes.empty());
    }
}

TEST_F(Links, OpenLinkComparesTheSchemePrefixCaseSensitively)
{
    // A prefix in capitals is not recognised, so a second one goes in front.
    EXPECT_TRUE(fnOpenLink("HTTP", "HTTP://example.com"));
    ASSERT_EQ(services().urls.size(), 1u);
    EXPECT_EQ(services().urls[0].scheme().toStdString(), "http");
    EXPECT_EQ(services().urls[0].host().toStdString(), "http");
}

TEST_F(Links, OpenLinkRefusesOtherKindsWithABox)
{
    EXPECT_FALSE(fnOpenLink("FTP", "ftp.example.com"));
    EXPECT_TRUE(services().urls.empty());
    ASSERT_EQ(services().boxes.size(), 1u);
    EXPECT_EQ(services().boxes[0].text, "Error in parameters");
    EXPECT_EQ(services().boxes[0].caption, "Information");
}

TEST_F(Links, OpenLinkFailsQuietlyWhenTheDesktopRefuses)
{
    services().urlResult = false;
    EXPECT_FALSE(fnOpenLink("HTTP", "example.com"));
    // The address was still handed over: the failure comes from the desktop's answer, not from an
    // earlier check.
    EXPECT_EQ(services().urls.size(), 1u);
    EXPECT_TRUE(services().boxes.empty());
}

TEST_F(Links, ShellOpenAcceptsOnlyWebAndMailAddresses)
{
    // Besides other schemes and plain commands, this covers an empty host or recipient, blanks,
    // line breaks and a malformed percent escape.
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/",
        "/usr/bin/xterm",
        "xterm -e sh",
        "example.com",
        "http://",
        "mailto:",
        "http://example.com/a b",
        "http://example.com/\r\nx",
        " http://example.com",
        "http://example.com/%zz",
        "",
    };
    for (const char* address : refused) {
        EXPECT_LE(fnShellOpen(address, "", "", kShowNoActivate), 32) << address;
    }
    EXPECT_TRUE(services().urls.empty());

    EXPECT_GT(fnShellOpen("https://example.com/x", "", "", kShowNoActivate), 32);
    // Here the scheme may be in capitals, unlike the prefix test in fnOpenLink.
    EXPECT_GT(fnShellOpen("MAILTO:ann@example.com", "", "", kShowNoActivate), 32);
    EXPECT_EQ(services().urls.size(), 2u);
    EXPECT_TRUE(services().boxes.empty());
}

TEST_F(Links, ShellOpenPassesNoParameters)
{
    // The address alone would be accepted; the non-empty parameter text is what causes the
    // refusal.
    EXPECT_LE(fnShellOpen("http://example.com/", "--new-window; rm -rf ~", "", kShowNoActivate), 32);
    EXPECT_TRUE(services().urls.empty());
}

TEST_F(Links, ShellOpenTakesCp1252Text)
{
    // 0xE9 is e acute in CP1252; it reaches the link as that character, not as a broken byte.
    EXPECT_GT(fnShellOpen("http://example.com/caf\xE9", "", "", kShowNoActivate), 32);
    ASSERT_EQ(services().urls.size(), 1u);
    EXPECT_EQ(services().urls[0].path(), QString::fromUtf8("/caf\xC3\xA9"));
}

} // namespace
