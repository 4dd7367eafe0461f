#include "Views/ViewLocator.h"

#include "ViewModels/ViewModelBase.h"

#include <QLabel>

namespace nv::ui {

QHash<ViewLocator::Key, ViewLocator::Factory>& ViewLocator::table() {
    static QHash<Key, Factory> entries;
    return entries;
}

bool ViewLocator::match(const QObject* data) {
    return qobject_cast<const ViewModelBase*>(data) != nullptr;
}

QWidget* ViewLocator::build(QObject* data, Role role, QWidget* parent) {
    if (!data)
        return nullptr;
    // The exact class: a view model derived from a registered one is not shown with its base's view.
    if (auto it = table().constFind({data->metaObject(), int(role)}); it != table().constEnd())
        return (*it)(data, parent);
    auto* label =
        new QLabel(QStringLiteral("Not Found: ") + QLatin1String(data->metaObject()->className()), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace nv::ui
