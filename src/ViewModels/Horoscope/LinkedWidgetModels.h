#pragma once

#include "Core/Collections/OrderedMap.h"

#include <QString>

#include <optional>

namespace nv::ui {

/// The widget models a dashboard keeps by widget id, each following the chart its widget links to.
class LinkedWidgetModels {
public:
    /// The model kept under `key` while it follows `linkedChartId`; otherwise a new one from `make`,
    /// which takes the old one's place. `isNew` tells which it was.
    template <class Model, class Make>
    static Model* ensure(OrderedMap<QString, Model*>& models, const QString& key,
                         const std::optional<QString>& linkedChartId, bool& isNew, Make make) {
        if (Model* const* found = models.find(key)) {
            isNew = (*found)->linkedChartId() != linkedChartId;
            if (!isNew)
                return *found;
            // Another link is another model; the widget holding the old one goes with the rebuild that
            // asks for this one.
            (*found)->deleteLater();
        }
        isNew = true;
        Model* model = make();
        models.insertOrAssign(key, model);
        return model;
    }
};

} // namespace nv::ui
