// The user's settings through QSettings.
#include "SettingsStore.h"

#include <QSettings>

namespace {

class UserSettings : public SettingsStore {
public:
    UserSettings() : settings_("klavirun", "klavirun") {}

    std::optional<std::string> Read(const std::string& key) override {
        const QVariant value = settings_.value(QString::fromStdString(key));
        if (!value.isValid())
            return std::nullopt;
        return value.toString().toStdString();
    }

    void Write(const std::string& key, const std::string& value) override {
        settings_.setValue(QString::fromStdString(key), QString::fromStdString(value));
        settings_.sync();
    }

private:
    QSettings settings_;
};

} // namespace

std::unique_ptr<SettingsStore> MakeUserSettings() {
    return std::make_unique<UserSettings>();
}
