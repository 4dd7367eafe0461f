#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"

#include "Models/Messages/NavigateToTabMessage.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Kit/Command.h"

namespace nv::ui {

namespace {
bool never(const QVariant&) {
    return false;
}
} // namespace

MainHoroscopeViewModel::MainHoroscopeViewModel(QObject* parent)
    : ViewModelBase(parent)
    , m_birthName(LocalizationService::getString(QStringLiteral("NvString.Runtime.NoChart"))) {
    m_selectVimsottari =
        new Command([this](const QVariant&) { setDasaMode(DasaMode::Vimsottari); }, {}, this);
    m_selectYogini = new Command([this](const QVariant&) { setDasaMode(DasaMode::Yogini); }, {}, this);
    m_selectNaarayana = new Command([this](const QVariant&) { setDasaMode(DasaMode::Naarayana); }, {}, this);
    m_copyChart = new Command([](const QVariant&) {}, never, this);
    m_printText = new Command([](const QVariant&) {}, never, this);
    m_showAstronomy = new Command(
        [](const QVariant&) { Messenger::instance().send(NavigateToTabMessage{AppTab::Astronomy}); }, {},
        this);
    m_showAspects = new Command(
        [](const QVariant&) { Messenger::instance().send(NavigateToTabMessage{AppTab::Aspects}); }, {}, this);
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
        m_birthName = LocalizationService::getString(QStringLiteral("NvString.Runtime.NoChart"));
        emit birthChanged();
    });
}

void MainHoroscopeViewModel::setDasaMode(DasaMode mode) {
    setField(m_dasaMode, mode, "DasaMode", &MainHoroscopeViewModel::dasaModeChanged);
}

} // namespace nv::ui
