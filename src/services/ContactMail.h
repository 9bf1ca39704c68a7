#pragma once

#include <string>

namespace qm {

// The contact mail of the options window: a "mailto:" link to the support address with a
// prepared subject and a body naming the game, its version and the device.
class ContactMail {
public:
    static constexpr const char* kSubject = "Quellmark Cs";

    // text URL-escaped as UTF-8 for a query value, with blanks as %20 so that the mail
    // application shows them as blanks.
    static std::string EscapeUrl(const std::string& text);
    // The body before escaping.
    static std::string Body();
    static std::string Link();
    // Asks the device to open the link; a device without a mail application is its own business.
    static void Open();
};

}  // namespace qm
