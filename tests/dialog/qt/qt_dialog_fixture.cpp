#include "tests/dialog/qt/qt_dialog_fixture.h"

#include "platform/gis/feature_layer.h"
#include "platform/gis/map_document.h"
#include "tests/support/run_process.h"

namespace fz::test {

std::string QtDialogTest::addLayer(const std::string& name, const std::vector<Column>& columns,
                                   const std::vector<std::vector<Cell>>& rows) {
    const std::string shp = writeShapefile({m_folder, name, wkbPolygon, columns, rows, {}});
    m_app->mapDocument()->focusGisMap()->addLayer(gis::openShapefileLayer(shp));
    return shp;
}

std::string QtDialogTest::errorLog() const {
    return m_folder + "/Sarvik_fuzzy.log";
}

void click(QPushButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, button.rect().center());
}

void clickEntry(QListWidget& list, int row) {
    const QPoint centre = list.visualItemRect(list.item(row)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

std::vector<std::string> entries(const QListWidget& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.item(i)->text().toStdString());
    return out;
}

std::vector<std::string> lines(const QPlainTextEdit& box) {
    std::vector<std::string> out;
    for (const QString& line : box.toPlainText().split('\n'))
        out.push_back(line.toStdString());
    return out;
}

}  // namespace fz::test
