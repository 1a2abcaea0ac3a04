#pragma once

// Named font-and-colour pairs derived from the active palette, all in the
// bundled typeface and never italic. QML reads them by name, e.g.
// `Theme.text.title.font` and `Theme.text.title.color`.

#include "theme/app_palette.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

#include <array>

// The family of every text of the application.
inline constexpr char appFontFamily[] = "Segoe UI";

// One text style: size in pixels, weight on the 100 to 900 scale, colour.
class TextStyle {
    Q_GADGET
    Q_PROPERTY(QFont font READ font)
    Q_PROPERTY(QColor color READ color)
    Q_PROPERTY(QString family READ family)
    Q_PROPERTY(int size READ size)
    Q_PROPERTY(int weight READ weight)
    Q_PROPERTY(bool underline READ underline)

public:
    TextStyle() = default;
    TextStyle(int size, int weight, QColor colour, bool underline = false);

    QFont font() const;
    QColor color() const { return m_colour; }
    QString family() const { return QLatin1String(appFontFamily); }
    int size() const noexcept { return m_size; }
    int weight() const noexcept { return m_weight; }
    bool underline() const noexcept { return m_underline; }

    friend bool operator==(const TextStyle &, const TextStyle &) = default;

private:
    int m_size = 14;
    int m_weight = 400;
    QColor m_colour;
    bool m_underline = false;
};

// The 17 styles. "variant" styles are in colour 23, `primaryLarge` in
// colour 1, every other in colour 21.
class AppTextStyle {
    Q_GADGET
    Q_PROPERTY(TextStyle regular READ regular)
    Q_PROPERTY(TextStyle medium READ medium)
    Q_PROPERTY(TextStyle semiBold READ semiBold)
    Q_PROPERTY(TextStyle bold READ bold)
    Q_PROPERTY(TextStyle primaryLarge READ primaryLarge)
    Q_PROPERTY(TextStyle link READ link)
    Q_PROPERTY(TextStyle regularLarge READ regularLarge)
    Q_PROPERTY(TextStyle variantLarge READ variantLarge)
    Q_PROPERTY(TextStyle title READ title)
    Q_PROPERTY(TextStyle variant READ variant)
    Q_PROPERTY(TextStyle semiBoldLarge READ semiBoldLarge)
    Q_PROPERTY(TextStyle semiBoldStrong READ semiBoldStrong)
    Q_PROPERTY(TextStyle mediumLarge READ mediumLarge)
    Q_PROPERTY(TextStyle semiBoldLargeAlt READ semiBoldLargeAlt)
    Q_PROPERTY(TextStyle mediumVariantLarge READ mediumVariantLarge)
    Q_PROPERTY(TextStyle semiBoldAlt READ semiBoldAlt)
    Q_PROPERTY(TextStyle variantAlt READ variantAlt)

public:
    static constexpr int styleCount = 17;

    AppTextStyle()
        : AppTextStyle(fromPalette(AppPalette())) {}
    static AppTextStyle fromPalette(const AppPalette &palette);

    // The style by its number, 1 (`regular`) to 17 (`variantAlt`); the
    // default style outside that range.
    Q_INVOKABLE TextStyle style(int number) const;
    // "regular" for 1 ... "variantAlt" for 17; empty outside the range.
    static QString styleName(int number);

    TextStyle regular() const { return style(1); }
    TextStyle medium() const { return style(2); }
    TextStyle semiBold() const { return style(3); }
    TextStyle bold() const { return style(4); }
    TextStyle primaryLarge() const { return style(5); }
    TextStyle link() const { return style(6); }
    TextStyle regularLarge() const { return style(7); }
    TextStyle variantLarge() const { return style(8); }
    TextStyle title() const { return style(9); }
    TextStyle variant() const { return style(10); }
    TextStyle semiBoldLarge() const { return style(11); }
    TextStyle semiBoldStrong() const { return style(12); }
    TextStyle mediumLarge() const { return style(13); }
    TextStyle semiBoldLargeAlt() const { return style(14); }
    TextStyle mediumVariantLarge() const { return style(15); }
    TextStyle semiBoldAlt() const { return style(16); }
    TextStyle variantAlt() const { return style(17); }

    friend bool operator==(const AppTextStyle &, const AppTextStyle &) = default;

private:
    using Styles = std::array<TextStyle, styleCount>;
    explicit AppTextStyle(Styles styles)
        : m_styles(std::move(styles)) {}

    Styles m_styles;
};
