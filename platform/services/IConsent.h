#pragma once
// A privacy-consent SDK: update the consent information, then (when consent is required)
// load and show its form. Answers arrive on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ConsentStatusName(ConsentStatus status);

struct ConsentError {
    std::string message;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

class IConsentForm {
public:
    virtual ~IConsentForm() = default;
    // Shows the form; done once the player dismissed it (an error when it could not be shown).
    virtual void Show(std::function<void(std::optional<ConsentError>)> done) = 0;
};

class IConsent {
public:
    virtual ~IConsent() = default;
    virtual void Update(const ConsentRequestParameters& parameters,
                        std::function<void(std::optional<ConsentError>)> done) = 0;
    virtual ConsentStatus Status() const = 0;
    virtual void LoadForm(std::function<void(std::shared_ptr<IConsentForm>, std::optional<ConsentError>)> done) = 0;
};

}  // namespace platform
