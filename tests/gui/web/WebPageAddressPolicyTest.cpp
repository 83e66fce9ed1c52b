#include "gui/web/WebPageAddressPolicy.h"

#include <gtest/gtest.h>

TEST (WebPageAddressPolicy, WhereEachAddressGoes)
{
    using D = WebPageAddressDecision;
    const juce::StringArray domains ({ "software.telm.example" });

    struct Case
    {
        const char* what;
        const char* address;
        D expected;
    };

    const Case cases[] = {
        // clang-format off
        { "the allowed host",                  "https://software.telm.example/index.php?hl=en",         D::loadInView },
        { "a subdomain of it",                 "https://dl.software.telm.example/setup",                D::loadInView },
        { "its host in other letter case",     "HTTPS://Software.TELM.example/",                        D::loadInView },
        { "user info before the allowed host", "https://guest@software.telm.example/",                  D::loadInView },
        { "the blank page",                    "about:blank",                                           D::loadInView },

        { "a look-alike host ending in it",    "https://evilsoftware.telm.example/",                    D::openInBrowser },
        { "a look-alike host starting with it","https://software.telm.example.evil.test/",              D::openInBrowser },
        { "user-info trick",                   "https://software.telm.example@evil.test/",              D::openInBrowser },
        { "user-info trick with a port",       "https://software.telm.example:443@evil.test/x",         D::openInBrowser },
        { "the domain in the query only",      "https://evil.test/?software.telm.example",              D::openInBrowser },
        { "the allowed host over http",        "http://software.telm.example/index.php",                D::openInBrowser },
        { "another site over http",            "http://other.test/page",                                D::openInBrowser },
        { "another site over https",           "https://other.test/page",                               D::openInBrowser },
        { "shell characters are just text",    "https://other.test/?q=$(id);x='y'",                      D::openInBrowser },

        { "javascript:",                       "javascript:alert(1)",                                   D::refuse },
        { "javascript: naming the allowed host","javascript:location='https://software.telm.example/'", D::refuse },
        { "javascript: in capitals",           "JavaScript://software.telm.example/%0Aalert(1)",        D::refuse },
        { "about:blank with a fragment",       "about:blank#software.telm.example",                     D::refuse },
        { "about:blank in capitals",           "ABOUT:BLANK",                                           D::refuse },
        { "another about: page",               "about:config",                                          D::refuse },
        { "data:",                             "data:text/html,<h1>software.telm.example</h1>",         D::refuse },
        { "file:",                             "file:///etc/passwd",                                    D::refuse },
        { "file: naming the allowed host",     "file://software.telm.example/share/x",                  D::refuse },
        { "ftp:",                              "ftp://software.telm.example/",                          D::refuse },
        { "no scheme",                         "//software.telm.example/",                              D::refuse },
        { "white space inside",                "https://software.telm.example/a b",                     D::refuse },
        { "nothing",                           "",                                                      D::refuse },
        // clang-format on
    };

    for (const auto& c : cases)
        EXPECT_EQ (decideWebPageAddress (c.address, domains), c.expected) << c.what << ": " << c.address;

    // Without allowed sites every web page goes to the browser.
    EXPECT_EQ (decideWebPageAddress ("https://software.telm.example/", {}), D::openInBrowser);
    EXPECT_EQ (decideWebPageAddress ("javascript:alert(1)", {}), D::refuse);
}
