/*
 * Builds a mailto link from the support address, a fixed subject and a body with version and
 * device details, and hands it to the device to open.
 */
#include "services/ContactMail.h"

#include "BuildSettings.h"
#include "platform/Device.h"

namespace qm {

std::string ContactMail::EscapeUrl(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    // In the worst case each byte becomes three characters, so the string need not grow inside the
    // loop.
    escaped.reserve(text.size() * 3);
    // Unsigned matters: a negative char would make the shift below index outside kHex. A line
    // feed, 0x0A, becomes %0A.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0x0F];
        }
    }
    return escaped;
}

std::string ContactMail::Body() {
    // The client version here is the fixed number 1, not the record's version string.
    return "\n\ngameName : Quellmark, ClinentVersion : " + std::to_string(1) +
           ", appVersion : " + Device::AppVersion() + ", Device : " + Device::Model() + "\n\n\n";
}

std::string ContactMail::Link() {
    // Only the two values are escaped; escaping the whole link would destroy its own separators.
    return std::string("mailto:") + BuildSettings::kSupportMail + "?subject=" + EscapeUrl(kSubject) +
           "&body=" + EscapeUrl(Body());
}

void ContactMail::Open() {
    Device::OpenURL(Link());
}

}  // namespace qm
