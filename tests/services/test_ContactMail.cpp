/*
 * Tests how the support mail is put together: Body() gathers game and device details, EscapeUrl()
 * makes text fit for a link, and Open() joins them into a mailto: address handed to the device. A
 * scripted device supplies fixed details and records the opened address, so the whole link can be
 * compared.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "platform/Device.h"
#include "platform/ScriptedDevice.h"
#include "services/ContactMail.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

class ContactMailTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scripted device must be in place before Body() or Open() reads it. The model name
        // deliberately holds blanks, '&' and '+', the characters that would change the meaning of
        // a link if left unescaped.
        device = &Device::Reset();
        device->appVersion = "1.0.1";
        device->model = "SM-G960N Galaxy S9 & Note+";
    }

    ScriptedDevice* device = nullptr;
};

// Text is encoded byte by byte in UTF-8, so one Korean syllable becomes three groups: 문 gives
// %EB%AC%B8. Letters, digits and "-_.~" pass unchanged.
TEST_F(ContactMailTest, EscapeUrlKeepsBlanksAsBlanksAndEncodesTheRest) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Quellmark Cs", "Quellmark%20Cs"},
        {"a+b", "a%2Bb"},  // a plus is not a blank
        {"x&body=y?z#w%", "x%26body%3Dy%3Fz%23w%25"},
        {"문의 합니다", "%EB%AC%B8%EC%9D%98%20%ED%95%A9%EB%8B%88%EB%8B%A4"},
        {"\n:,", "%0A%3A%2C"},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(ContactMail::EscapeUrl(text), escaped) << text;
}

TEST_F(ContactMailTest, TheBodyNamesGameVersionAndDevice) {
    EXPECT_EQ(
        ContactMail::Body(),
        "\n\ngameName : Quellmark, ClinentVersion : 1, appVersion : 1.0.1, Device : SM-G960N Galaxy S9 & "
        "Note+\n\n\n");
}

TEST_F(ContactMailTest, TheLinkOpensAPreparedMailToSupport) {
    ContactMail::Open();
    ASSERT_EQ(device->openedUrls.size(), 1u);
    const std::string& link = device->openedUrls[0];
    EXPECT_EQ(link,
              std::string("mailto:") + BuildSettings::kSupportMail +
                  "?subject=Quellmark%20Cs&body=%0A%0AgameName%20%3A%20Quellmark%2C%20ClinentVersion%20%3A%20"
                  "1%2C%20appVersion%20%3A%201.0.1%2C%20Device%20%3A%20SM-G960N%20Galaxy%20S9%20%26%20"
                  "Note%2B%0A%0A%0A");
    // The device's model cannot add a field of its own to the link.
    EXPECT_EQ(link.find('&'), link.find("&body="));
    // Some mail programs show a '+' as a blank and others as a plus. With blanks written as %20
    // and the model's own plus as %2B, none may remain.
    EXPECT_EQ(link.find('+'), std::string::npos);
}

}  // namespace
}  // namespace qm
