#pragma once
// A consent backend for a desktop: consent is required where the device's country is in
// the authored region list (assets/services/consent_regions.json) and no answer is stored;
// the form is ConsentFormOverlay; the answer is kept in the preferences under
// "consent_answer" ("agreed" / "declined"), so it holds across restarts. A forced error
// ("update", "load" or "show") makes that step fail, to try the failure paths.
#include <set>
#include <string>

#include "platform/services/IConsent.h"

namespace platform {

class DesktopConsent : public IConsent {
public:
    static constexpr const char* ANSWER_KEY = "consent_answer";

    DesktopConsent(std::set<std::string> regions, std::string forcedError = "");
    static std::set<std::string> LoadRegions(const std::string& path);
    static std::set<std::string> LoadDefaultRegions();

    void Update(const ConsentRequestParameters& parameters, std::function<void(std::optional<ConsentError>)> done) override;
    ConsentStatus Status() const override { return status_; }
    void LoadForm(std::function<void(std::shared_ptr<IConsentForm>, std::optional<ConsentError>)> done) override;

    // The stored answer: true agreed, false declined, none not answered.
    static std::optional<bool> StoredAnswer();

private:
    std::set<std::string> regions_;
    std::string forcedError_;
    ConsentStatus status_ = ConsentStatus::Unknown;
};

}  // namespace platform
