#pragma once

#include "Models/Chart/TathKalaCalculationResult.h"

#include <QObject>
#include <QString>

namespace nv::ui {

/// Saturn's vehicle of one chart, by transit and by birth, with the nakshatra transit Saturn stands
/// in; fixed when made, in the language of that moment.
class VahanaInfoViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString transitVahanaName READ transitVahanaName CONSTANT)
    Q_PROPERTY(QString transitVahanaResult READ transitVahanaResult CONSTANT)
    Q_PROPERTY(QString natalVahanaName READ natalVahanaName CONSTANT)
    Q_PROPERTY(QString natalVahanaResult READ natalVahanaResult CONSTANT)
    Q_PROPERTY(QString saturnNakshatraInfo READ saturnNakshatraInfo CONSTANT)

public:
    explicit VahanaInfoViewModel(const TathKalaCalculationResult& result, QObject* parent = nullptr);

    [[nodiscard]] const QString& transitVahanaName() const { return m_transitVahanaName; }
    [[nodiscard]] const QString& transitVahanaResult() const { return m_transitVahanaResult; }
    [[nodiscard]] const QString& natalVahanaName() const { return m_natalVahanaName; }
    [[nodiscard]] const QString& natalVahanaResult() const { return m_natalVahanaResult; }
    /// Empty when the transit chart has no Saturn.
    [[nodiscard]] const QString& saturnNakshatraInfo() const { return m_saturnNakshatraInfo; }

    /// The nakshatra (1 to 27) of a longitude from 0 up to 360 degrees.
    [[nodiscard]] static int nakshatraOf(double longitude);

private:
    QString m_transitVahanaName;
    QString m_transitVahanaResult;
    QString m_natalVahanaName;
    QString m_natalVahanaResult;
    QString m_saturnNakshatraInfo;
};

} // namespace nv::ui
