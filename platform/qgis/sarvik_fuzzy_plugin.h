// The component as a QGIS plugin: it creates the command through the component's class factory,
// hands it the application over QGIS, shows it as an action on its own toolbar and in the Plugins
// menu, shows the root menu before Help, passes QGIS's signals on as the host's events, and offers
// "Style by degree". Unloading takes away everything it added, in the reverse order.
#pragma once

#include <qgisplugin.h>

#include <QPointer>
#include <memory>

#include "host/command_interfaces.h"
#include "platform/qgis/qgis_application.h"
#include "platform/qgis/qt_user_interface.h"
#include "platform/qgis/root_menu.h"

class QAction;
class QMenu;
class QToolBar;
class QgisInterface;

namespace fz::qgis {

class SarvikFuzzyPlugin final : public QgisPlugin {
  public:
    explicit SarvikFuzzyPlugin(QgisInterface* iface);
    ~SarvikFuzzyPlugin() override;

    void initGui() override;
    void unload() override;

  private:
    void addCommand();
    void addRootMenu();
    void passEventsOn();
    void refreshCommandState();
    void styleCurrentLayer();

    QgisInterface* m_iface;
    bool m_loaded = false;
    std::unique_ptr<QtUserInterface> m_ui;
    ui::UserInterface* m_previousUi = nullptr;
    std::shared_ptr<QgisApplication> m_host;
    std::shared_ptr<host::ICommand> m_command;
    std::unique_ptr<QAction> m_commandAction;
    std::unique_ptr<QAction> m_styleAction;
    QPointer<QToolBar> m_toolBar;
    std::unique_ptr<QMenu> m_rootMenu;
    CommandRegistry m_commands;
    // The receiver of every QGIS signal the plugin follows: deleting it disconnects them all.
    std::unique_ptr<QObject> m_signals;
};

}  // namespace fz::qgis
