# The plugin in the QGIS desktop, driven as a user drives it: QGIS's --code script, run before the
# event loop, schedules its steps on timers. It checks the command's action and the root menu with
# their texts, opens a project (a group, a point layer, a layer in edit mode), clicks the command and
# closes the criterion dialog it shows, styles a layer by degree, starts a new project, unloads and
# reloads the plugin through QGIS's plugin manager, and counts QGIS's connections before, between
# and after. It writes report.txt, a screenshot of the main window and one of the dialog into
# FZ_E2E_OUT, and ends QGIS with status 0 when every check held, 1 otherwise (3 from the watchdog).
import os
import threading
import traceback

from qgis.core import (QgsApplication, QgsCoordinateReferenceSystem, QgsGraduatedSymbolRenderer,
                       QgsProject, QgsVectorLayer)
from qgis.PyQt.QtCore import Qt, QTimer, qInstallMessageHandler
from qgis.PyQt.QtGui import QImage
from qgis.PyQt.QtWidgets import (QApplication, QComboBox, QInputDialog, QListView, QListWidget, QMessageBox,
                                 QPushButton, QToolBar)
from qgis.utils import iface

DATA = os.environ['FZ_E2E_DATA']
OUT = os.environ['FZ_E2E_OUT']
COMMAND_PICTURE = os.path.join(os.environ['FZ_E2E_SOURCE'], 'resources', 'bitmaps', '111.bmp')
CAPTION = 'Critère souple V9.2  à 10.3VML2'
TOOLTIP = 'Critère souple V9.2 à 10.3VML2'
ROOT_MENU = 'Requêtes souples'
MENU_ITEMS = [('Marvane.clsrequêtesouple', False), ('Marvane.clsagregationsouple', False)]
DESCRIPTION = 'Definition of a flexible classification criterion'

report = open(os.path.join(OUT, 'report.txt'), 'w', encoding='utf-8')
failures = []
state = {}


def check(condition, what):
    report.write(('ok   ' if condition else 'FAIL ') + what + '\n')
    report.flush()
    if not condition:
        failures.append(what)


def watchdog():
    report.write('FAIL the run did not end within its time\n')
    report.flush()
    os._exit(3)


timer = threading.Timer(150, watchdog)
timer.daemon = True
timer.start()


# --- what the plugin shows ----------------------------------------------------------------------

def main_window():
    return iface.mainWindow()


def toolbars():
    return main_window().findChildren(QToolBar, 'TOLMAR')


def plugin_submenus():
    return [a.menu() for a in iface.pluginMenu().actions() if a.menu() and a.text() == 'Sarvik_fuzzy']


def root_menus():
    return [a for a in main_window().menuBar().actions() if a.text() == ROOT_MENU]


def command_action():
    return toolbars()[0].actions()[0]


def connections():
    """The connections from QGIS's project, layer tree, interface and map canvas to any receiver.

    The plugin's are functors, which Qt lists without their receiver: compared in the same state of
    QGIS (an empty project), the counts tell whether the plugin's connections are there."""
    lines = []
    qInstallMessageHandler(lambda mode, context, message: lines.append(message))
    try:
        project = QgsProject.instance()
        for source in (project, project.layerTreeRoot(), iface, iface.mapCanvas()):
            source.dumpObjectInfo()
    finally:
        qInstallMessageHandler(None)
    count, outgoing = 0, False
    for line in lines:
        if line.strip() in ('SIGNALS OUT', 'SIGNALS IN'):
            outgoing = line.strip() == 'SIGNALS OUT'
        elif outgoing and line.strip().startswith(('-->', '<functor')):
            count += 1
    return count


def shows_picture(icon, path):
    """Whether the icon is the picture of that file, pixel for pixel at the picture's size."""
    picture = QImage(path).convertToFormat(QImage.Format_RGB32)
    if picture.isNull() or not icon.availableSizes():
        return False
    shown = icon.pixmap(picture.size()).toImage().convertToFormat(QImage.Format_RGB32)
    return shown == picture


def check_plugin_shown(when):
    bars = toolbars()
    check(len(bars) == 1, when + ': one toolbar TOLMAR')
    if bars:
        actions = bars[0].actions()
        check(len(actions) == 1, when + ': the toolbar holds the command')
        if actions:
            a = actions[0]
            check(a.text() == CAPTION, when + ': the action shows the caption, got %r' % a.text())
            check(a.toolTip() == TOOLTIP, when + ': the tooltip, got %r' % a.toolTip())
            check(a.statusTip() == TOOLTIP, when + ': the status message, got %r' % a.statusTip())
            check(a.isEnabled() and not a.isChecked(), when + ': enabled, not checked')
            check(shows_picture(a.icon(), COMMAND_PICTURE), when + ': the action shows bitmap 111')
    submenus = plugin_submenus()
    check(len(submenus) == 1, when + ': one Sarvik_fuzzy menu under Plugins')
    if submenus:
        texts = [a.text() for a in submenus[0].actions()]
        check(texts == [CAPTION, 'Style by degree', 'Combine criteria'], when + ': the plugin menu holds %r' % texts)
    bar = main_window().menuBar().actions()
    menus = root_menus()
    check(len(menus) == 1, when + ': one root menu ' + ROOT_MENU)
    if menus:
        position = bar.index(menus[0])
        check(bar[position + 1] == iface.helpMenu().menuAction(), when + ': the root menu comes before Help')
        items = [(a.text(), a.isEnabled()) for a in menus[0].menu().actions()]
        check(items == MENU_ITEMS, when + ': the root menu lists %r' % items)


def check_plugin_gone(when):
    check(toolbars() == [], when + ': no toolbar TOLMAR')
    check(plugin_submenus() == [], when + ': no Sarvik_fuzzy menu under Plugins')
    check(root_menus() == [], when + ': no root menu')
    left = connections()
    state.setdefault('without plugin', left)
    check(left < state['connections'] and left == state['without plugin'],
          when + ': the plugin\'s connections are gone (%d of %d left, %d the first time)'
          % (left, state['connections'], state['without plugin']))


# --- boxes ----------------------------------------------------------------------------------------

def close_unexpected_boxes():
    widget = QApplication.activeModalWidget()
    if isinstance(widget, QMessageBox):
        check(False, 'no unexpected box, got %r: %r' % (widget.windowTitle(), widget.text()))
        widget.accept()
    QTimer.singleShot(300, close_unexpected_boxes)


def click_and_work_the_dialog(when, layers):
    """The click shows the criterion dialog modally over the project's layers; Sortir closes it."""
    seen = []

    def work():
        dialog = QApplication.activeModalWidget()
        if dialog is None or dialog.objectName() != 'frm_back':
            QTimer.singleShot(200, work)
            return
        seen.append(dialog)
        shapes = dialog.findChild(QListWidget, 'Lst_shapes')
        listed = [shapes.item(row).text() for row in range(shapes.count())]
        check(listed == layers, when + ': the dialog offers the polygon layers %r, got %r' % (layers, listed))
        check(dialog.windowTitle() != '', when + ': the dialog has its caption')
        path = os.path.join(OUT, 'qgis-dialog.png')
        if not os.path.exists(path):
            check(dialog.grab().save(path), 'the dialog\'s picture is kept: ' + path)
        dialog.findChild(QPushButton, 'cmd_sortie').click()

    QTimer.singleShot(200, work)
    command_action().trigger()
    check(len(seen) == 1, when + ': the click showed the dialog, and Sortir closed it')
    check(QApplication.activeModalWidget() is None, when + ': no window is left open')


# --- the steps --------------------------------------------------------------------------------------

def at_start():
    check_plugin_shown('at start')


def open_project():
    project = QgsProject()
    project.setCrs(QgsCoordinateReferenceSystem('EPSG:2154'))
    root = project.layerTreeRoot()

    def add(name, group=None):
        layer = QgsVectorLayer(os.path.join(DATA, name + '.shp'), name, 'ogr')
        check(layer.isValid(), 'the layer %s opens' % name)
        project.addMapLayer(layer, False)
        (group or root).addLayer(layer)

    add('parcels')
    add('rivers', root.addGroup('Hydrographie'))
    add('wells')
    add('parcels_edit')
    path = os.path.join(DATA, 'demo.qgz')
    check(project.write(path), 'the project is written')
    del project

    iface.addProject(path)
    current = QgsProject.instance()
    names = [node.name() for node in current.layerTreeRoot().children()]
    check(names == ['parcels', 'Hydrographie', 'wells', 'parcels_edit'], 'the project opens: %r' % names)
    wells = current.mapLayersByName('wells')[0]
    check(wells.geometryType() == 0, 'wells is a point layer')
    edited = current.mapLayersByName('parcels_edit')[0]
    check(edited.startEditing() and edited.isEditable(), 'parcels_edit is in edit mode')


def click():
    click_and_work_the_dialog('a click in the opened project', ['parcels', 'parcels_edit'])


def style_by_degree():
    parcels = QgsProject.instance().mapLayersByName('parcels')[0]
    iface.setActiveLayer(parcels)
    chosen = []

    def choose():
        dialog = QApplication.activeModalWidget()
        if isinstance(dialog, QInputDialog):
            chosen.append(dialog.textValue())
            dialog.accept()
        else:
            QTimer.singleShot(200, choose)

    QTimer.singleShot(200, choose)
    style = [a for a in plugin_submenus()[0].actions() if a.text() == 'Style by degree'][0]
    style.trigger()
    check(chosen == ['FZY_ZONE'], 'Style by degree proposes the degree attribute, got %r' % chosen)
    renderer = parcels.renderer()
    check(isinstance(renderer, QgsGraduatedSymbolRenderer) and len(renderer.ranges()) == 6,
          'parcels are drawn in five degree classes and a grey one')
    model = iface.layerTreeView().layerTreeModel()
    legend = model.layerLegendNodes(QgsProject.instance().layerTreeRoot().findLayer(parcels.id()))
    check(len(legend) == 6, 'the legend shows the six classes, got %d' % len(legend))
    iface.mapCanvas().setExtent(parcels.extent())
    iface.mapCanvas().refresh()

    # The combination window opens from its entry, lists the polygon layer, and closes.
    layers = []

    def close_combination():
        window = QApplication.activeModalWidget()
        if window is not None and window.objectName() == 'frm_combine':
            box = window.findChild(QComboBox, 'firstLayer')
            layers.extend(box.itemText(i) for i in range(box.count()))
            window.findChild(QPushButton, 'close').click()
        else:
            QTimer.singleShot(200, close_combination)

    QTimer.singleShot(200, close_combination)
    combine = [a for a in plugin_submenus()[0].actions() if a.text() == 'Combine criteria'][0]
    combine.trigger()
    check('parcels' in layers, 'the combination window lists the parcels, got %r' % layers)


def screenshot():
    iface.mapCanvas().waitWhileRendering()
    path = os.path.join(OUT, 'qgis-main-window.png')
    check(main_window().grab().save(path) and os.path.getsize(path) > 0, 'the screenshot is kept: ' + path)


def new_project():
    QgsProject.instance().mapLayersByName('parcels_edit')[0].rollBack()
    iface.newProject(False)
    check(QgsProject.instance().layerTreeRoot().children() == [], 'a new project is empty')
    check_plugin_shown('in a new project')
    click_and_work_the_dialog('a click in the new project', [])


def unload_and_reload():
    def drive():
        manager = QApplication.activeModalWidget()
        if manager is None or manager.metaObject().className() != 'QgsPluginManager':
            QTimer.singleShot(200, drive)
            return
        try:
            model = manager.findChild(QListView, 'vwPlugins').model().sourceModel()
            items = [model.item(row) for row in range(model.rowCount())
                     if model.item(row).text() == 'Sarvik_fuzzy']
            check(len(items) == 1, 'the plugin manager lists Sarvik_fuzzy')
            item = items[0]
            state['connections'] = connections()
            described = item.data(Qt.UserRole + 2)
            check(described == DESCRIPTION, 'described in the user\'s language, got %r' % described)
            for round in (1, 2):
                item.setCheckState(Qt.Unchecked)
                check_plugin_gone('unloaded (%d)' % round)
                item.setCheckState(Qt.Checked)
                check_plugin_shown('reloaded (%d)' % round)
                check(connections() == state['connections'],
                      'reloaded (%d): the connections from before the unload, no more' % round)
        except Exception:
            check(False, 'driving the plugin manager: ' + traceback.format_exc())
        manager.reject()

    QTimer.singleShot(500, drive)
    iface.pluginManagerInterface().showPluginManager(1)
    click_and_work_the_dialog('a click after the reload', [])


STEPS = [at_start, open_project, click, style_by_degree, screenshot, new_project, unload_and_reload]


def run(index=0):
    if index == len(STEPS):
        report.write('%d failures\n' % len(failures))
        report.close()
        QgsApplication.exit(1 if failures else 0)
        return
    step = STEPS[index]
    report.write('-- %s\n' % step.__name__)
    try:
        step()
    except Exception:
        check(False, '%s raised: %s' % (step.__name__, traceback.format_exc()))
    QTimer.singleShot(500, lambda: run(index + 1))


QTimer.singleShot(300, close_unexpected_boxes)
QTimer.singleShot(3000, run)
