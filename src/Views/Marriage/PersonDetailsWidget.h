#pragma once

#include "Models/Marriage/MarriagePersonDetailsDto.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace nv::ui {

/// The details of one partner on a person card: name, birth, place, Moon nakshatra, Moon rashi and
/// ascendant; empty while there is no match.
class PersonDetailsWidget : public QWidget {
    Q_OBJECT
public:
    explicit PersonDetailsWidget(QWidget* parent = nullptr);
    void setDetails(const std::optional<MarriagePersonDetailsDto>& details);

private:
    QLabel* m_name;
    QLabel* m_born;
    QWidget* m_placeField;
    QLabel* m_place;
    QLabel* m_nakshatra;
    QLabel* m_rashi;
    QLabel* m_ascendant;
};

} // namespace nv::ui
