#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QFrame;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace nv::ui {

/// The small pieces the marriage workspace and its cards are built from, so every card makes them alike.
/// Each piece takes the parent it will live in: a widget born inside its styled tree is matched against the
/// style sheet once, when polished, where one moved in later is matched again for the move.
class MarriageViewParts {
public:
    /// A label in the given style classes showing `text` as plain text (server texts are never markup).
    [[nodiscard]] static QLabel* label(const QStringList& classes, const QString& text = {},
                                       QWidget* parent = nullptr);
    /// A label in the given style classes showing the text of a localization key, re-labelled on a switch.
    [[nodiscard]] static QLabel* localized(const QStringList& classes, const QString& key,
                                           QWidget* parent = nullptr);
    /// A stroked icon of AppIcons in the chip-icon look.
    [[nodiscard]] static QLabel* chipIcon(const QString& iconKey, QWidget* parent = nullptr);
    /// The italic "As" of the ascendant.
    [[nodiscard]] static QLabel* ascendantGlyph(const QStringList& moreClasses = {},
                                                QWidget* parent = nullptr);
    /// A frame in the classes with a horizontal row (spacing `spacing`) to fill.
    [[nodiscard]] static QFrame* rowFrame(const QStringList& classes, int spacing, QHBoxLayout** row,
                                          QWidget* parent = nullptr);
    /// A result pill holding `text`; the level classes are set by setPillLevel.
    [[nodiscard]] static QFrame* pill(const QString& text, QWidget* parent = nullptr);
    /// Gives the pill exactly the classes of its level (each flag adds its class).
    static void setPillLevel(QFrame* pill, bool veryGood, bool good, bool bad, bool veryBad);
    /// "resultPill" and a class for each flag set.
    [[nodiscard]] static QStringList pillClasses(bool veryGood, bool good, bool bad, bool veryBad);
    /// The theme colours the style sheet gives a pill of that level, for a pill that is drawn.
    struct PillColors {
        QColor background;
        QColor border;
        QColor text;
    };
    [[nodiscard]] static PillColors pillColors(bool veryGood, bool good, bool bad, bool veryBad);
    /// The role badge ("Girl", "Boy") of a card header.
    [[nodiscard]] static QFrame* roleBadge(const QString& key, QWidget* parent = nullptr);
};

} // namespace nv::ui
