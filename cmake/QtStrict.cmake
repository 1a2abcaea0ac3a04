# Qt's strictness switches.
#
# Every target spells Qt's keywords as macros (Q_SIGNALS, Q_SLOTS, Q_EMIT),
# so that the names signals, slots, emit and foreach stay free for other
# libraries and nothing depends on their being macros.
add_compile_definitions(QT_NO_KEYWORDS)

# fenwa_qt_strict(<target>...): no implicit conversion between 8-bit strings
# and QString in either direction (a literal's encoding is written out:
# u"..."_s, QStringLiteral, QLatin1String, QString::fromUtf8), and no QUrl
# made from a QString without saying so. For the application's libraries and
# programs; their headers still compile in targets without these.
function(fenwa_qt_strict)
    foreach(target IN LISTS ARGN)
        target_compile_definitions(${target} PRIVATE
            QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING)
    endforeach()
endfunction()
