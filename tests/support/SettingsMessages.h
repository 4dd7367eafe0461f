/*
 * Subscribes to four message types on the shared messenger during construction, so a test must
 * create it before the step it checks. Three handlers add a word to `order` and keep what the
 * message carried; the status bar handler keeps its text alone. A later message of the same type
 * replaces the kept value, while `order` still shows each arrival.
 */
#pragma once

// Records what the settings window announces through the messenger, in the order it arrives.

#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Models/Messages/HoroscopeRuntimeSummaryMessage.h"
#include "Models/Messages/HoroscopeSettingsChangedMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Messaging/Messenger.h"

#include <QObject>
#include <QStringList>

#include <optional>

namespace nv::test {

class SettingsMessages : public QObject {
public:
    SettingsMessages() {
        Messenger& m = Messenger::instance();
        m.subscribe<HoroscopeSettingsChangedMessage>(this,
                                                     [this](const HoroscopeSettingsChangedMessage& message) {
                                                         order << QStringLiteral("changed");
                                                         changed = message;
                                                     });
        m.subscribe<HoroscopeRuntimeSummaryMessage>(this,
                                                    [this](const HoroscopeRuntimeSummaryMessage& message) {
                                                        order << QStringLiteral("summary");
                                                        summary = message.value;
                                                    });
        m.subscribe<CalculateHoroscopeMessage>(this, [this](const CalculateHoroscopeMessage& message) {
            order << QStringLiteral("calculate");
            calculate = message;
        });
        // Left out of `order`, so status texts do not disturb a check of the sequence of the other
        // three.
        m.subscribe<UpdateStatusBarMessage>(
            this, [this](const UpdateStatusBarMessage& message) { statusBar = message.value; });
    }

    QStringList order;
    // Empty until the first such message, which tells "never sent" from "sent with default
    // values".
    std::optional<HoroscopeSettingsChangedMessage> changed;
    QString summary;
    std::optional<CalculateHoroscopeMessage> calculate;
    QString statusBar;
};

} // namespace nv::test
