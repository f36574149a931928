/*
 * Decides whether the player must be asked for consent and runs the form that asks. Update sets
 * status_ from the region set and the stored answer, LoadForm creates a form, and the form's Show
 * writes the answer to the preferences. The form does not touch status_, so Status reflects a new
 * answer only after another Update. Results go through MainThread::Post instead of being called
 * directly.
 */
#include "platform/services/desktop/DesktopConsent.h"

#include <nlohmann/json.hpp>

#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Prefs.h"
#include "platform/services/desktop/ConsentFormOverlay.h"

namespace platform {

namespace {
class DesktopConsentForm : public IConsentForm {
public:
    explicit DesktopConsentForm(bool failShow) : failShow_(failShow) {}
    void Show(std::function<void(std::optional<ConsentError>)> done) override {
        if (failShow_) {
            MainThread::Post([done] { done(ConsentError{"the consent form could not be shown (forced)"}); });
            return;
        }
        ConsentFormOverlay::Show([done](bool agreed) {
            // Stored before done is posted, so a caller that reads StoredAnswer inside done finds
            // the new answer.
            Prefs::SetString(DesktopConsent::ANSWER_KEY, agreed ? "agreed" : "declined");
            MainThread::Post([done] { done(std::nullopt); });
        });
    }

private:
    bool failShow_;
};
}  // namespace

DesktopConsent::DesktopConsent(std::set<std::string> regions, std::string forcedError)
    : regions_(std::move(regions)), forcedError_(std::move(forcedError)) {}

std::set<std::string> DesktopConsent::LoadRegions(const std::string& path) {
    std::set<std::string> out;
    auto text = Files::ReadAll(path);
    // With exceptions off, malformed text parses to a discarded value. That fails is_object just
    // as the null for an unreadable file does, and both give an empty set.
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (doc.is_object() && doc.contains("regions") && doc["regions"].is_array())
        for (const auto& r : doc["regions"])
            if (r.is_string() && r.get_ref<const std::string&>().size() == 2) out.insert(r.get<std::string>());
    // No list: ask everywhere rather than nowhere.
    if (out.empty()) Log::Warning("Consent region list missing or damaged, consent is asked on every device: " + path);
    return out;
}

std::set<std::string> DesktopConsent::LoadDefaultRegions() { return LoadRegions(Files::AssetPath("services/consent_regions.json")); }

std::optional<bool> DesktopConsent::StoredAnswer() {
    std::string answer = Prefs::GetString(ANSWER_KEY, "");
    if (answer == "agreed") return true;
    if (answer == "declined") return false;
    return std::nullopt;
}

void DesktopConsent::Update(const ConsentRequestParameters&, std::function<void(std::optional<ConsentError>)> done) {
    if (forcedError_ == "update") {
        MainThread::Post([done] { done(ConsentError{"consent information could not be updated (forced)"}); });
        return;
    }
    const std::string country = Device::CountryCode();
    const bool inRegion = regions_.empty() || regions_.count(country) > 0;
    // Obtained means answered, not agreed. With regions DE and FR, a device in US gets NotRequired
    // whatever is stored, while one in DE gets Obtained even for "declined" and Required when
    // nothing is stored.
    status_ = !inRegion ? ConsentStatus::NotRequired : StoredAnswer() ? ConsentStatus::Obtained : ConsentStatus::Required;
    MainThread::Post([done] { done(std::nullopt); });
}

void DesktopConsent::LoadForm(std::function<void(std::shared_ptr<IConsentForm>, std::optional<ConsentError>)> done) {
    if (forcedError_ == "load") {
        MainThread::Post([done] { done(nullptr, ConsentError{"the consent form could not be loaded (forced)"}); });
        return;
    }
    // A forced "show" error travels inside the form: loading succeeds and the failure appears at
    // Show.
    auto form = std::make_shared<DesktopConsentForm>(forcedError_ == "show");
    MainThread::Post([done, form] { done(form, std::nullopt); });
}

}  // namespace platform
