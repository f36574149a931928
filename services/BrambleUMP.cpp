/*
 * Runs the consent flow as a chain of SDK callbacks: Request updates the consent state,
 * OnConsentInfoUpdated decides whether a form is needed, and the form's result ends in Finish. The
 * callbacks reach the single shared instance through Instance() rather than by capturing an
 * object.
 */
#include "services/BrambleUMP.h"

#include "platform/core/Log.h"
#include "platform/services/Services.h"

using platform::Log;

BrambleUMP& BrambleUMP::Instance() {
    if (!_instance) _instance = std::make_unique<BrambleUMP>();
    return *_instance;
}

void BrambleUMP::ShowConsentForm(std::function<void(bool)> onConsentValidated) {
    // There is one slot: a call made while another is still running replaces its callback, and
    // both outcomes then go to the newer one.
    Instance()._onConsentValidated = std::move(onConsentValidated);
    Instance().Request();
}

void BrambleUMP::Request() {
    platform::IConsent* sdk = platform::Services::Consent();
    if (!sdk) {
        // No consent service on this build: nothing to ask.
        Log::Info(std::string("BrambleUMP > OnConsentInfoUpdated ") + platform::ConsentStatusName(platform::ConsentStatus::NotRequired));
        Finish(true);
        return;
    }
    platform::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    sdk->Update(parameters, [](std::optional<platform::ConsentError> error) { Instance().OnConsentInfoUpdated(error); });
}

// The callback is optional and stays stored after the call, until the next ShowConsentForm
// replaces it.
void BrambleUMP::Finish(bool ok) {
    if (_onConsentValidated) _onConsentValidated(ok);
}

void BrambleUMP::OnConsentInfoUpdated(const std::optional<platform::ConsentError>& consentError) {
    if (consentError) {
        Log::Error("BrambleUMP > OnConsentInfoUpdated === Error: " + consentError->message);
        Finish(false);
        return;
    }
    platform::IConsent* sdk = platform::Services::Consent();
    // A service that is absent by now counts as NotRequired. Only a real service can report
    // Required, so sdk is not null when the form is loaded below.
    platform::ConsentStatus status = sdk ? sdk->Status() : platform::ConsentStatus::NotRequired;
    if (status != platform::ConsentStatus::Required) {
        Log::Info(std::string("BrambleUMP > OnConsentInfoUpdated ") + platform::ConsentStatusName(status));
        Finish(true);
        return;
    }
    sdk->LoadForm([](std::shared_ptr<platform::IConsentForm> form, std::optional<platform::ConsentError> loadError) {
        if (loadError || !form) {
            Log::Error("BrambleUMP > OnConsentInfoUpdated === ConsentForm load error: " +
                       (loadError ? loadError->message : std::string("no form")));
            Instance().Finish(false);
            return;
        }
        // Capturing the form in its own callback keeps it alive while it is on screen.
        form->Show([form](std::optional<platform::ConsentError> showError) {
            if (showError) {
                Log::Error("BrambleUMP > OnConsentInfoUpdated === ConsentForm load error: " + showError->message);
                Instance().Finish(false);
                return;
            }
            Instance().Finish(true);
        });
    });
}
