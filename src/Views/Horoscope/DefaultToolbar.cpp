/*
 * Builds a framed bar whose button, when clicked, sends an empty print request through the shared
 * messenger, so the toolbar needs no pointer to whoever answers it.
 */
#include "Views/Horoscope/DefaultToolbar.h"

#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Services/Messaging/Messenger.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/FlowLayout.h"

#include <QPushButton>

namespace nv::ui {

DefaultToolbar::DefaultToolbar(QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("DefaultToolbar"));
    StyleClasses::add(this, QStringLiteral("mainPanel"));
    setMinimumHeight(54);
    auto* flow = new FlowLayout(8, 8, this);
    flow->setContentsMargins(8, 6, 8, 6);
    // Made without a parent: adding it to the flow layout below hands it to this toolbar, which
    // then deletes it.
    m_print = new QPushButton;
    m_print->setObjectName(QStringLiteral("PrintButton"));
    Bind::text(m_print, QStringLiteral("NvString.Menu.Print"));
    m_print->setMinimumSize(80, 40);
    connect(m_print, &QPushButton::clicked, this, &DefaultToolbar::printClick);
    flow->addWidget(m_print);
}

void DefaultToolbar::printClick() {
    Messenger::instance().send(RequestPrintSelectionMessage{});
}

} // namespace nv::ui
