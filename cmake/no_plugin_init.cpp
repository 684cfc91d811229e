// Stands in for Qt's generated static plugin initialiser: the executables that show QML
// import their modules themselves (kav_link_qml_modules in Kavendum.cmake).
