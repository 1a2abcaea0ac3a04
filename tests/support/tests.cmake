# The shared test support builds with the application's Qt strictness (see
# cmake/QtStrict.cmake); the test programs themselves keep QT_NO_KEYWORDS only.
fenwa_qt_strict(testsupport)
