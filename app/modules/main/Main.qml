// The page of the route "/main": the shell's state holder and its screen.
import QtQuick
import Fenwa

MainScreen {
    id: main
    objectName: "main"

    shell: MainBlocAdaptor {}
}
