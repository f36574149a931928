#pragma once
// Drives the consent SDK (platform/services/IConsent.h): asks whether consent is needed
// and, when it is, loads and shows the SDK's form. Every outcome ends in one log line
// and, when a callback was given, one call of it (true: consent settled, false: failed).
#include <functional>
#include <memory>
#include <optional>

#include "platform/services/IConsent.h"

class BrambleUMP {
public:
    static BrambleUMP& Instance();
    static void ShowConsentForm(std::function<void(bool)> onConsentValidated);

    void Request();
    void OnConsentInfoUpdated(const std::optional<platform::ConsentError>& consentError);

private:
    void Finish(bool ok);
    std::function<void(bool)> _onConsentValidated;
    static inline std::unique_ptr<BrambleUMP> _instance;
};
