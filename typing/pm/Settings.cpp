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

    // A value that did not change is not written: writing locks and replaces the whole file.
    void Write(const std::string& key, const std::string& value) override {
        const QString name = QString::fromStdString(key);
        const QString text = QString::fromStdString(value);
        if (settings_.value(name) == text)
            return;
        settings_.setValue(name, text);
        settings_.sync();
    }

private:
    QSettings settings_;
};

} // namespace

std::unique_ptr<SettingsStore> MakeUserSettings() {
    return std::make_unique<UserSettings>();
}
