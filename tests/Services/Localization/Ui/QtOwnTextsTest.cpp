/*
 * Checks that the texts Qt itself puts into file dialogs and text box menus follow the applied
 * language. QtOwnTexts is installed once on the application; each widget test then applies a
 * language first and builds its widget afterwards. The Sinhala checks mostly hunt for leftover
 * Latin words instead of comparing exact texts, while the table test goes through the entries one
 * by one.
 */
#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Localization/Ui/QtOwnTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTreeView>

using namespace nv;

namespace {

// A text Qt shows, without its shortcut column ("Copy\tCtrl+C") and its mnemonic marks.
QString shown(QString text) {
    // A text without a tab stays whole because indexOf gives -1. "Copy\tCtrl+C" is cut at index 4
    // to "Copy", so the Latin letters of a shortcut do not count as an untranslated word.
    text.truncate(text.indexOf(u'\t') < 0 ? text.size() : text.indexOf(u'\t'));
    return text.remove(u'&');
}

bool hasLatinWord(const QString& text) {
    // Two Latin letters in a row make a word, so a lone letter passes.
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
    return latin.match(text).hasMatch();
}

// Judges the stripped text but returns the text as Qt holds it, so a failed comparison shows the
// real menu item.
QStringList latinMenuItems(QMenu* menu) {
    QStringList english;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator() && hasLatinWord(shown(action->text())))
            english << action->text();
    return english;
}

} // namespace

class QtOwnTextsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QtOwnTexts::install(QCoreApplication::instance()); }
    void cleanup() { LocalizationUi::apply(QStringLiteral("en")); }

    void everyTextHasItsEnglishAndASinhalaText() {
        const auto& sinhala = LocalizationService::getTranslations(QStringLiteral("si-LK"));
        for (const auto& entry : QtOwnTexts::entries()) {
            const QString key = QString::fromLatin1(entry.key);
            // The entry's source keeps Qt's mnemonic mark and the English table does not, so
            // "&Save" is compared as "Save".
            QCOMPARE(LocalizationService::getString(key, QStringLiteral("en")),
                     QString::fromLatin1(entry.source).remove(u'&'));
            // The Sinhala table is asked directly, because a lookup that falls back to English
            // would hide a missing key.
            QVERIFY2(sinhala.contains(key), entry.key);
        }
    }

    void fileDialogReadsInTheAppliedLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("mode");
        QTest::newRow("Sinhala, open") << QStringLiteral("si-LK") << int(QFileDialog::AcceptOpen);
        QTest::newRow("Sinhala, save") << QStringLiteral("si-LK") << int(QFileDialog::AcceptSave);
        QTest::newRow("English, save") << QStringLiteral("en") << int(QFileDialog::AcceptSave);
    }

    void fileDialogReadsInTheAppliedLanguage() {
        QFETCH(QString, language);
        QFETCH(int, mode);
        LocalizationUi::apply(language);
        QFileDialog dialog(nullptr, QStringLiteral("-"), nv::test::scratchFolder());
        // A native dialog has no Qt child widgets to search, so Qt's own dialog is forced.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptMode(mode));
        // The detail view shows the tree with its column headers, whose titles are checked too.
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        // Child widgets report themselves as visible only once the dialog is shown, and the loops
        // below skip invisible ones.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->isVisible())
                texts << label->text();
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (button->isVisible())
                texts << button->text() << button->toolTip();
        // "treeView" is the object name Qt gives the detail list inside its dialog; the check
        // after it guards the header loop against a null pointer.
        const auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(files);
        for (int column = 0; column < files->header()->count(); ++column)
            if (!files->header()->isSectionHidden(column))
                texts << files->model()->headerData(column, Qt::Horizontal).toString();
        // Icon-only buttons and absent tooltips give empty strings.
        texts.removeAll(QString());

        QStringList english;
        for (const QString& text : texts)
            if (hasLatinWord(shown(text)))
                english << text;
        if (language == QLatin1String("en")) {
            // Qt keeps its own texts, mnemonics included.
            QVERIFY2(texts.contains(QStringLiteral("Look in:")), qPrintable(texts.join(u'|')));
            // The accept button reads "&Save" only in save mode, which is why the English row uses
            // AcceptSave.
            QVERIFY2(texts.contains(QStringLiteral("&Save")), qPrintable(texts.join(u'|')));
        } else {
            QVERIFY2(english.isEmpty(), qPrintable(english.join(u'|')));
            // An empty list of texts would also pass the check above, so one known Sinhala text
            // has to be present.
            QVERIFY(texts.contains(LocalizationUi::text(QStringLiteral("NvString.Qt.LookIn"))));
        }
    }

    void textBoxMenusReadInSinhala() {
        LocalizationUi::apply(QStringLiteral("si-LK"));
        QLineEdit line(QStringLiteral("Kandy"));
        line.selectAll();
        // createStandardContextMenu hands its menu to the caller, so the unique_ptr deletes it.
        const std::unique_ptr<QMenu> lineMenu(line.createStandardContextMenu());
        // An empty menu would pass the next check unnoticed. The count includes separators.
        QVERIFY(lineMenu->actions().size() >= 7);
        QCOMPARE(latinMenuItems(lineMenu.get()), QStringList());

        QPlainTextEdit notes(QStringLiteral("Born at dawn"));
        notes.selectAll();
        const std::unique_ptr<QMenu> notesMenu(notes.createStandardContextMenu());
        QCOMPARE(latinMenuItems(notesMenu.get()), QStringList());
    }
};

NV_TEST_CLASS(QtOwnTextsTest)
#include "QtOwnTextsTest.moc"
