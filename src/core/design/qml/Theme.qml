pragma Singleton
import QtQuick

// The application theme: colour roles that carry meaning, the colour scheme, the text scale and
// the look of each toolkit component. Used as both the light and the dark theme.
QtObject {
    // Colour roles.
    readonly property color accentViolet: "#8B5CF6"
    readonly property color gradientMagenta: "#D946EF"
    readonly property color gradientViolet: "#8B5CF6"
    readonly property color gradientCyan: "#22D3EE"
    readonly property color primary: "#EADDFF"
    readonly property color secondary: "#67E8F9"
    readonly property color error: "#FFB4AB"
    readonly property color contentOnError: "#690005"
    readonly property color pageBackground: "#07060F"
    readonly property color cardSurface: "#14111F"
    readonly property color glassCardFill: Qt.rgba(0x14 / 255, 0x11 / 255, 0x1F / 255, 0.62)
    readonly property color glowCardFill: Qt.rgba(0x14 / 255, 0x11 / 255, 0x1F / 255, 0.94)
    readonly property color raisedSurface: "#1B1730"
    readonly property color bodyText: "#E9E6F2"
    readonly property color mutedText: "#B6B0C8"
    readonly property color hairline: "#2EFFFFFF"
    readonly property color hairlineFaint: "#14FFFFFF"
    readonly property color panelFill: "#101019"
    readonly property color deepFill: "#070611"
    readonly property color checkBorder: "#7C7596"

    // The action gradient, left to right.
    readonly property Gradient actionGradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0.0; color: "#D946EF" }
        GradientStop { position: 0.5; color: "#8B5CF6" }
        GradientStop { position: 1.0; color: "#22D3EE" }
    }
    // The magenta-to-violet half, used by selected navigation items.
    readonly property Gradient selectionGradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0.0; color: "#D946EF" }
        GradientStop { position: 1.0; color: "#8B5CF6" }
    }

    // Colour scheme.
    readonly property QtObject scheme: QtObject {
        readonly property color primary: "#EADDFF"
        readonly property color contentOnPrimary: "#2A1747"
        readonly property color primaryContainer: "#8B5CF6"
        readonly property color contentOnPrimaryContainer: "#ECE6FF"
        readonly property color secondary: "#67E8F9"
        readonly property color contentOnSecondary: "#00363D"
        readonly property color secondaryContainer: "#0E7490"
        readonly property color contentOnSecondaryContainer: "#A5F3FC"
        readonly property color tertiary: "#E2DFFF"
        readonly property color contentOnTertiary: "#2C2A5E"
        readonly property color tertiaryContainer: "#C3C0FF"
        readonly property color contentOnTertiaryContainer: "#4E4C83"
        readonly property color error: "#FFB4AB"
        readonly property color contentOnError: "#690005"
        readonly property color errorContainer: "#93000A"
        readonly property color contentOnErrorContainer: "#FFDAD6"
        readonly property color surface: "#07060F"
        readonly property color contentOnSurface: "#E9E6F2"
        readonly property color surfaceContainerLowest: "#050410"
        readonly property color surfaceContainerLow: "#0F0D1A"
        readonly property color surfaceContainer: "#14111F"
        readonly property color surfaceContainerHigh: "#1B1730"
        readonly property color surfaceContainerHighest: "#231E3C"
        readonly property color contentOnSurfaceVariant: "#B6B0C8"
        readonly property color outline: "#7C7596"
        readonly property color outlineVariant: "#39354C"
        readonly property color inverseSurface: "#E9E6F2"
        readonly property color contentOnInverseSurface: "#2A2640"
        readonly property color inversePrimary: "#6B4FA6"
    }

    // Corner radii, smallest to largest.
    readonly property int radiusXSmall: 4
    readonly property int radiusSmall: 8
    readonly property int radiusMedium: 12
    readonly property int radiusMediumLarge: 14
    readonly property int radiusLarge: 16
    readonly property int radiusXLarge: 20
    readonly property int radiusXXLarge: 24

    // Spacing between and around items, on a 4-pixel grid.
    readonly property int spacingXSmall: 4
    readonly property int spacingSmall: 8
    readonly property int spacingMedium: 12
    readonly property int spacingLarge: 16
    readonly property int spacingXLarge: 24

    // Text scale; every style is drawn in the body-text colour. Line heights are multiples.
    readonly property string fontFamily: "Geist"
    readonly property string monoFontFamily: "Geist Mono"
    readonly property font displayLarge: Qt.font({ family: fontFamily, pixelSize: 56, weight: 700 })
    readonly property font displayMedium: Qt.font({ family: fontFamily, pixelSize: 40, weight: 600 })
    readonly property font headlineLarge: Qt.font({ family: fontFamily, pixelSize: 32, weight: 600 })
    readonly property font headlineMedium: Qt.font({ family: fontFamily, pixelSize: 28, weight: 600 })
    readonly property font headlineSmall: Qt.font({ family: fontFamily, pixelSize: 24, weight: 600 })
    readonly property font titleLarge: Qt.font({ family: fontFamily, pixelSize: 20, weight: 500 })
    readonly property font titleMedium: Qt.font({ family: fontFamily, pixelSize: 16, weight: 600 })
    readonly property font bodyLarge: Qt.font({ family: fontFamily, pixelSize: 16, weight: 400 })
    readonly property font bodyMedium: Qt.font({ family: fontFamily, pixelSize: 14, weight: 400 })
    readonly property font labelMedium: Qt.font({ family: fontFamily, pixelSize: 12, weight: 600 })
    readonly property var lineHeights: ({
        displayLarge: 1.1429, displayMedium: 1.2, headlineLarge: 1.25, headlineMedium: 1.2857,
        headlineSmall: 1.3333, titleLarge: 1.4, titleMedium: 1.5, bodyLarge: 1.5,
        bodyMedium: 1.4286, labelMedium: 1.3333
    })

    // Component themes.
    readonly property QtObject appBar: QtObject {
        readonly property color background: "#07060F"
        readonly property color foreground: "#E9E6F2"
        readonly property int elevation: 0
        readonly property bool centerTitle: false
    }
    readonly property QtObject card: QtObject {
        readonly property color color: "#14111F"
        readonly property int elevation: 0
        readonly property int margin: 0
        readonly property color borderColor: "#2EFFFFFF"
        readonly property real borderWidth: 1
        readonly property real radius: 16
    }
    readonly property QtObject filledButton: QtObject {
        readonly property real radius: 16
    }
    readonly property QtObject outlinedButton: QtObject {
        readonly property color foreground: "#EADDFF"
        readonly property color borderColor: "#EADDFF"
        readonly property real borderWidth: 1
        readonly property real minimumHeight: 48
        readonly property real radius: 16
    }
    readonly property QtObject segmentedButton: QtObject {
        readonly property real radius: 20
    }
    readonly property QtObject navigationBar: QtObject {
        readonly property color background: Qt.rgba(0x07 / 255, 0x06 / 255, 0x11 / 255, 0.94)
        readonly property color indicator: "#8B5CF6"
        readonly property int labelSize: 12
        readonly property color selectedLabel: "#ECE6FF"
        readonly property int selectedLabelWeight: 700
        readonly property color unselectedLabel: "#B6B0C8"
        readonly property int unselectedLabelWeight: 500
        readonly property color selectedIcon: "#ECE6FF"
        readonly property color unselectedIcon: "#B6B0C8"
    }
    readonly property QtObject listTile: QtObject {
        readonly property color iconColor: "#EADDFF"
        readonly property real horizontalInset: 12
        readonly property real verticalInset: 4
    }
    readonly property QtObject slider: QtObject {
        readonly property real trackHeight: 5
        readonly property color activeTrack: "#8B5CF6"
        readonly property color thumb: "#8B5CF6"
        readonly property color valueIndicator: "#8B5CF6"
        readonly property color inactiveTrack: Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.24)
        readonly property color overlay: Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.18)
        readonly property color valueIndicatorText: "#FFFFFF"
        readonly property int valueIndicatorTextWeight: 700
    }
    readonly property QtObject chip: QtObject {
        readonly property color background: "#1B1730"
        readonly property color selectedBackground: "#8B5CF6"
        readonly property color borderColor: "#39354C"
        readonly property real borderWidth: 1
        readonly property color label: "#B6B0C8"
    }

    // Durations shared by the components.
    readonly property int surfaceAnimationMs: 200
    readonly property int themeAnimationMs: 200
    readonly property int pulsePeriodMs: 1900
}
