#include "Views/Horoscope/Dialogs/Settings/DivisionalPrintSettingsTab.h"

#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Horoscope/HoroscopeSettingsViewModel.h"
#include "Views/Horoscope/Dialogs/Settings/SettingsLayout.h"
#include "Views/Horoscope/Dialogs/Settings/SettingsListRows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace nv::ui {

namespace {

constexpr int slotColumnWidth = 100;

/// The column's width, or what its text needs in the current language and size, a default label's
/// two-digit number included so that every row keeps its list at the same place.
class SlotLabel : public QLabel {
public:
    explicit SlotLabel(QWidget* parent)
        : QLabel(parent) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics = fontMetrics();
        const QString widest =
            LocalizationService::format(QStringLiteral("NvString.Settings.Field.PrintSlot"), 88);
        return {std::max({slotColumnWidth, metrics.horizontalAdvance(text()), metrics.horizontalAdvance(widest)}),
                QLabel::sizeHint().height()};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

QWidget* DivisionalPrintSettingsTab::divisionalPrintSlotTemplate(HoroscopeSettingsViewModel* viewModel,
                                                                 QAbstractItemModel* options, int index,
                                                                 QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("DivisionalPrintSlotRow"));
    QGridLayout* grid = SettingsLayout::listColumns(row, {slotColumnWidth, 0}, 8);
    const DivisionalPrintSlotSettings& slot =
        viewModel->settings().printExport.divisionalPrintSlots.at(index);
    auto* label = new SlotLabel(row);
    label->setObjectName(QStringLiteral("SlotLabel"));
    // The default label names the slot by its number in the current language; any other stays as stored.
    const QString stored = slot.slotLabel.value_or(QString());
    const int number = index + 1;
    const auto relabel = [label, stored, number] {
        label->setText(stored == QStringLiteral("Print slot %1").arg(number)
                           ? LocalizationService::format(QStringLiteral("NvString.Settings.Field.PrintSlot"), number)
                           : stored);
        label->updateGeometry();
    };
    relabel();
    QObject::connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, label, relabel);
    grid->addWidget(label, 0, 0, Qt::AlignVCenter);

    auto* box = new QComboBox(row);
    box->setObjectName(QStringLiteral("DivisionalPrintSlotComboBox"));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    box->setModel(options);
    // Never narrower than the longest chart name, "Akshavedamsa (D-45)" in English.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(20);
    box->setCurrentIndex(box->findData(slot.selectedChartOptionKey()));
    grid->addWidget(box, 0, 1);
    // Connected after the stored choice is shown, so only a pick writes; an empty selection writes nothing.
    QObject::connect(box, &QComboBox::currentIndexChanged, row, [viewModel, index, box](int picked) {
        QList<DivisionalPrintSlotSettings>& list = viewModel->settings().printExport.divisionalPrintSlots;
        if (picked >= 0 && index < list.size())
            list[index].setSelectedChartOptionKey(box->itemData(picked).toString());
    });
    return row;
}

DivisionalPrintSettingsTab::DivisionalPrintSettingsTab(HoroscopeSettingsViewModel* viewModel, QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(QStringLiteral("DivisionalPrintSettingsTab"));
    QVBoxLayout* column = SettingsLayout::page(this);
    QVBoxLayout* section =
        SettingsLayout::section(column, QStringLiteral("NvString.Settings.Section.PrintedVargaSlots"));

    SettingsLayout::listHeading(section, "DivisionalPrintSlotHeading", {slotColumnWidth, 0},
                                {"NvString.Settings.Field.Slot", "NvString.Settings.Field.DChart"});

    // Every slot offers the same options; one model serves all their lists.
    auto* options = new QStandardItemModel(this);
    for (const DivisionalPrintSelectionOption& option : viewModel->divisionalPrintSelectionOptions()) {
        auto* item = new QStandardItem(option.label);
        item->setData(option.key, Qt::UserRole);
        options->appendRow(item);
    }
    auto* rows = new SettingsListRows(
        viewModel, [](const HoroscopeSettings& s) { return s.printExport.divisionalPrintSlots.size(); },
        [viewModel, options](int index, QWidget* owner) {
            return divisionalPrintSlotTemplate(viewModel, options, index, owner);
        },
        widget());
    rows->setObjectName(QStringLiteral("DivisionalPrintSlotRows"));
    section->addWidget(rows);
    column->addStretch(1);
}

} // namespace nv::ui
