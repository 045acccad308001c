// Every text of the three windows, their menus, a tooltip and a message box
// stays legible whatever palette the desktop hands over: each is read on
// grabs of the real widgets under a light, a dark and a high-contrast
// application palette, its ground being the commonest colour where the
// text lies and its ink the colour that stands out most from that ground.
// The edge of every control the user acts on is read the same way: the
// commonest colour just outside it against the colour of its outer band that
// stands out most.

#include "desktop/control_edges.h"
#include "plane/field_view.h"
#include "tests/support/windows_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QRegion>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

constexpr double kLegible = 4.5; // WCAG's least contrast for body text
constexpr double kEdge = 3;      // WCAG's least contrast for a control's boundary
// The band along a control's boundary where its edge is looked for, and the
// ring around it read as its surroundings, logical pixels.
constexpr int kEdgeBand = 3;
constexpr int kSurroundings = 2;

double luminance(QColor colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

struct Reading
{
    QColor ground;
    QColor ink;
    double ratio() const { return contrast(ground, ink); }
};

// The commonest colour of the area outside the holes, and the colour that
// stands out most from it.
Reading read(const QImage& image, const QRect& area, const QList<QRect>& holes = {})
{
    std::map<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (std::none_of(holes.begin(), holes.end(), [&](const QRect& hole) { return hole.contains(x, y); }))
                ++counts[image.pixel(x, y) | 0xff000000];
    Reading reading;
    int most = 0;
    for (const auto& [rgb, count] : counts)
        if (count > most)
            most = count, reading.ground = QColor(rgb);
    reading.ink = reading.ground;
    for (const auto& entry : counts)
        if (contrast(QColor(entry.first), reading.ground) > reading.ratio())
            reading.ink = QColor(entry.first);
    return reading;
}

QString describe(const QString& what, const Reading& reading)
{
    return QStringLiteral("%1: %2 on %3, %4:1")
        .arg(what, reading.ink.name(), reading.ground.name())
        .arg(reading.ratio(), 0, 'f', 2);
}

bool showsText(const QWidget* widget)
{
    if (!widget->isVisible())
        return false;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !button->text().isEmpty();
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget))
        return !frame->title().isEmpty();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QMenuBar*>(widget);
}

// Where a control's text lies, in the control: inside a frame, beside an
// indicator, along a frame's top edge.
QRect textArea(QWidget* widget)
{
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPushButton*>(widget))
        return widget->rect().adjusted(3, 3, -3, -3);
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(widget);
        option.text = static_cast<QAbstractButton*>(widget)->text();
        const auto contents = qobject_cast<QCheckBox*>(widget) ? QStyle::SE_CheckBoxContents
                                                               : QStyle::SE_RadioButtonContents;
        return widget->style()->subElementRect(contents, &option, widget);
    }
    if (qobject_cast<QGroupBox*>(widget))
        return QRect(0, 0, widget->width(), widget->fontMetrics().height());
    return widget->rect();
}

QRect inWindow(QWidget* widget, const QRect& rect)
{
    return QRect(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
}

// The parts of a control whose boundary shows where to act, in the control:
// a box or a button whole, an option button's or a check box's indicator, a
// slider's groove and handle.
QList<QRect> actedOnParts(QWidget* widget)
{
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPushButton*>(widget))
        return {widget->rect()};
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(widget);
        option.text = static_cast<QAbstractButton*>(widget)->text();
        const auto indicator = qobject_cast<QCheckBox*>(widget) ? QStyle::SE_CheckBoxIndicator
                                                                : QStyle::SE_RadioButtonIndicator;
        return {widget->style()->subElementRect(indicator, &option, widget)};
    }
    if (auto* slider = qobject_cast<QSlider*>(widget)) {
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = slider->value();
        option.tickPosition = slider->tickPosition();
        option.tickInterval = slider->tickInterval();
        option.singleStep = slider->singleStep();
        option.pageStep = slider->pageStep();
        option.subControls = QStyle::SC_All;
        QStyle* style = slider->style();
        return {style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider),
                style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)};
    }
    return {};
}

// The contrast of the part's edge with its surroundings: the colour of its
// outer band that stands out most from the commonest colour just outside.
Reading readEdge(const QImage& image, const QRect& part)
{
    std::map<QRgb, int> outside;
    const QRect ring = part.adjusted(-kSurroundings, -kSurroundings, kSurroundings, kSurroundings) & image.rect();
    const QRect inner = part.adjusted(kEdgeBand, kEdgeBand, -kEdgeBand, -kEdgeBand);
    for (int y = ring.top(); y <= ring.bottom(); ++y)
        for (int x = ring.left(); x <= ring.right(); ++x)
            if (!part.contains(x, y))
                ++outside[image.pixel(x, y) | 0xff000000];
    Reading reading;
    int most = 0;
    for (const auto& [rgb, count] : outside)
        if (count > most)
            most = count, reading.ground = QColor(rgb);
    reading.ink = reading.ground;
    const QRect band = part & image.rect();
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (!inner.contains(x, y) && contrast(QColor(image.pixel(x, y)), reading.ground) > reading.ratio())
                reading.ink = QColor(image.pixel(x, y));
    return reading;
}

QPalette paletteOf(QColor window, QColor text, QColor base, QColor button, QColor highlight, QColor highlighted,
                   QColor tipBase, QColor tipText)
{
    QPalette palette(text, button, button.lighter(150), button.darker(150), button.darker(120), text, Qt::white,
                     base, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlighted);
    palette.setColor(QPalette::ToolTipBase, tipBase);
    palette.setColor(QPalette::ToolTipText, tipText);
    palette.setColor(QPalette::PlaceholderText, text.darker(130));
    return palette;
}

QPalette darkPalette()
{
    return paletteOf(QColor(0x1e1e1e), QColor(0xe6e6e6), QColor(0x2b2b2b), QColor(0x3a3a3a), QColor(0x1f5aa8),
                     Qt::white, QColor(0x333333), QColor(0xf0f0f0));
}

QPalette highContrastPalette()
{
    return paletteOf(Qt::black, Qt::white, Qt::black, Qt::black, Qt::yellow, Qt::black, Qt::black, Qt::yellow);
}

// The parts the application's style draws an edge on, drawn alone.
enum class Part { Box, Button, DefaultButton, CheckBox, OptionButton, Slider };

constexpr QSize kPartSize(60, 24);
constexpr QRect kIndicator(0, 0, 14, 14);

QStyleOptionSlider sliderOption(QStyle::State state, const QPalette& palette)
{
    QStyleOptionSlider option;
    option.rect = QRect(QPoint(0, 0), kPartSize);
    option.state = state | QStyle::State_Horizontal;
    option.palette = palette;
    option.orientation = Qt::Horizontal;
    option.maximum = 100;
    option.sliderPosition = option.sliderValue = 40;
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return option;
}

// The part as `style` draws it on the palette's window colour.
QImage drawnPart(const QStyle* style, Part part, QStyle::State state, const QPalette& palette)
{
    QImage image(kPartSize, QImage::Format_RGB32);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    if (part == Part::Slider) {
        const QStyleOptionSlider option = sliderOption(state, palette);
        style->drawComplexControl(QStyle::CC_Slider, &option, &painter);
        return image;
    }
    if (part == Part::Box) {
        QStyleOptionFrame option;
        option.rect = image.rect();
        option.state = state;
        option.palette = palette;
        option.lineWidth = 1;
        style->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter);
        return image;
    }
    QStyleOptionButton option;
    option.state = state;
    option.palette = palette;
    option.rect = part == Part::CheckBox || part == Part::OptionButton ? kIndicator : image.rect();
    if (part == Part::DefaultButton)
        option.features = QStyleOptionButton::DefaultButton;
    const auto element = part == Part::CheckBox       ? QStyle::PE_IndicatorCheckBox
                         : part == Part::OptionButton ? QStyle::PE_IndicatorRadioButton
                                                      : QStyle::PE_PanelButtonCommand;
    style->drawPrimitive(element, &option, &painter);
    return image;
}

double strongestIn(const QImage& image, const QRect& area, QColor ground)
{
    double strongest = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, contrast(QColor(image.pixel(x, y)), ground));
    return strongest;
}

// Where the part's edge may not reach: inside the box, the button or the
// indicator (but for the rounded corners' pixels), inside the handle, and
// the slider's groove up to the handle where the style's own edge there
// stands out.
QRegion keptArea(const QStyle* style, Part part, const QPalette& palette, const QImage& own)
{
    if (part == Part::Slider) {
        const QStyleOptionSlider option = sliderOption(QStyle::State_Enabled, palette);
        const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle);
        QRect filled = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove);
        filled.setRight(handle.left());
        QRegion kept(handle.adjusted(3, 3, -3, -3));
        // The style's edge along the groove's top, a pixel in.
        const QRect edge(filled.left(), filled.top() + 1, filled.width(), 1);
        return strongestIn(own, edge, palette.color(QPalette::Window)) >= kEdge ? kept + filled : kept;
    }
    if (part == Part::OptionButton)
        return kIndicator.adjusted(4, 4, -4, -4);
    const QRect inside = (part == Part::CheckBox ? kIndicator : QRect(QPoint(0, 0), kPartSize)).adjusted(1, 1, -1, -1);
    QRegion kept(inside);
    for (const QPoint corner : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()})
        kept -= QRect(corner, QSize(1, 1));
    return kept;
}

// How the application's style changes the picture of its base style: the
// strongest contrast with the ground among the changed pixels, and a
// changed pixel that lies where the edge may not reach.
struct Change
{
    double strongest = 1;
    std::optional<QPoint> inKept;
};

Change changeOf(const QImage& own, const QImage& drawn, const QRegion& kept, QColor ground)
{
    Change change;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) == own.pixel(x, y))
                continue;
            if (kept.contains(QPoint(x, y)) && !change.inKept)
                change.inKept = QPoint(x, y);
            change.strongest = std::max(change.strongest, contrast(QColor(drawn.pixel(x, y)), ground));
        }
    return change;
}

// As a desktop hands a palette over while the program runs: the widgets
// learn of it through posted events.
void usePalette(const QPalette& palette)
{
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

} // namespace

class TestPalettes : public WindowsFixture
{
    Q_OBJECT

private:
    QPalette m_light;

    void beforeStartUp() override { m_light = QApplication::palette(); }
    void tidyUp() override
    {
        QToolTip::hideText();
        usePalette(m_light);
    }
    bool expectsMessageBoxes() const override { return true; }

    void addPaletteRows(bool light = true)
    {
        QTest::addColumn<QPalette>("palette");
        if (light)
            QTest::newRow("light") << m_light;
        QTest::newRow("dark") << darkPalette();
        QTest::newRow("high contrast") << highContrastPalette();
    }

    // The texts whose colour the layouts fix, each meant to be read on white.
    std::map<const QWidget*, QColor> layoutInks()
    {
        std::map<const QWidget*, QColor> inks;
        for (int k = 0; k < 2; ++k) {
            const QColor ink = k == 0 ? QColor(0, 0, 255) : QColor(0, 192, 0);
            inks[cartesian().RealBox[k]] = ink;
            inks[cartesian().ImBox[k]] = ink;
            inks[polar().SinTBox[k]] = Qt::black;
        }
        inks[cartesian().RealResult] = QColor(255, 0, 0);
        inks[cartesian().ImResult] = QColor(255, 0, 0);
        for (const ValueLabel* result : polar().KyokuRsltText)
            inks[result] = QColor(255, 0, 0);
        return inks;
    }

    // The smaller controls that lie over a text's area (the angle boxes over
    // a caption's gaps, a frame's own controls), and a focused box's caret,
    // which inverts what it covers: none of them is the text.
    static QList<QRect> holesIn(QWidget* widget, const QRect& area, const QList<QWidget*>& widgets)
    {
        QList<QRect> holes;
        for (QWidget* other : widgets)
            if (other != widget && other->isVisible() && !other->isAncestorOf(widget)
                && other->width() * other->height() < area.width() * area.height())
                if (const QRect rect = inWindow(other, other->rect()); rect.intersects(area))
                    holes.append(rect);
        if (qobject_cast<QLineEdit*>(widget) && widget->hasFocus()) {
            const QRect caret = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            holes.append(inWindow(widget, caret.adjusted(-1, 0, 1, 0)));
        }
        return holes;
    }

    // Why a text of the window is hard to read, one line each.
    QStringList windowFaults(QWidget& window)
    {
        const QImage image = window.grab().toImage();
        const auto inks = layoutInks();
        const QList<QWidget*> widgets = window.findChildren<QWidget*>();
        QStringList faults;
        for (QWidget* widget : widgets) {
            if (!showsText(widget))
                continue;
            const QRect area = inWindow(widget, textArea(widget));
            const Reading reading = read(image, area, holesIn(widget, area, widgets));
            const QString what = window.windowTitle() + u'/' + widget->objectName();
            const auto fixed = inks.find(widget);
            if (fixed == inks.end()) {
                if (reading.ratio() < kLegible)
                    faults << describe(what, reading);
                continue;
            }
            // Green and red on white fall short of 4.5:1 in the layout itself.
            const QColor ink = fixed->second;
            const double needed = std::min(kLegible, 0.9 * contrast(ink, Qt::white));
            if (reading.ground != QColor(Qt::white) || !near(reading.ink, ink, 40) || reading.ratio() < needed)
                faults << describe(what, reading) + QStringLiteral(", not the layout's %1 on white").arg(ink.name());
        }
        return faults;
    }

    static QWidget* visibleTooltip()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible())
                return widget;
        return nullptr;
    }

private slots:
    void everyTextOfTheWindowsReads_data() { addPaletteRows(); }
    void everyTextOfTheWindowsReads()
    {
        QFETCH(QPalette, palette);
        usePalette(palette);
        // The palette has arrived: the menu bar's ground is the palette's.
        QCOMPARE(read(main().grab().toImage(), main().menuBar()->geometry()).ground,
                 palette.color(QPalette::Window));
        QStringList faults;
        for (QWidget* window : {static_cast<QWidget*>(&main()), static_cast<QWidget*>(&cartesian()),
                                static_cast<QWidget*>(&polar())})
            faults << windowFaults(*window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void everyMenuItemReads_data() { addPaletteRows(); }
    void everyMenuItemReads()
    {
        QFETCH(QPalette, palette);
        usePalette(palette);
        QStringList faults;
        for (QMenu* menu : {main().FileMenu, main().WindowMenu, main().ConvMenu}) {
            menu->popup(main().mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            const QImage image = menu->grab().toImage();
            for (QAction* action : menu->actions()) {
                const Reading reading = read(image, menu->actionGeometry(action));
                if (reading.ratio() < kLegible)
                    faults << describe(menu->title() + u'/' + action->text(), reading);
            }
            menu->hide();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The tooltip that carries a whole value the box cuts, over the white box.
    void tooltipReads_data() { addPaletteRows(); }
    void tooltipReads()
    {
        QFETCH(QPalette, palette);
        usePalette(palette);
        ValueBox* box = cartesian().RealBox[1];
        box->setText(QStringLiteral("1234567890123456789012345678901234567890"));
        // The box works out its tooltip when one is asked for.
        QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(box, &help);
        QVERIFY(QTest::qWaitFor([] { return visibleTooltip() != nullptr; }));
        QWidget* tip = visibleTooltip();
        const Reading reading = read(tip->grab().toImage(), tip->rect().adjusted(2, 2, -2, -2));
        QVERIFY2(reading.ratio() >= kLegible, qPrintable(describe(u"tooltip"_qs, reading)));
    }

    void divisionMessageReads_data() { addPaletteRows(); }
    void divisionMessageReads()
    {
        QFETCH(QPalette, palette);
        usePalette(palette);
        QStringList faults;
        int boxes = 0;
        m_watchdog->onDialog([&](QDialog* dialog) {
            ++boxes;
            const QImage image = dialog->grab().toImage();
            for (QWidget* widget : dialog->findChildren<QWidget*>())
                if (showsText(widget) && !qobject_cast<QMenuBar*>(widget)) {
                    const Reading reading = read(image, inWindow(widget, textArea(widget)));
                    if (reading.ratio() < kLegible)
                        faults << describe(widget->metaObject()->className(), reading);
                }
        });
        QTest::mouseClick(cartesian().Operater[3], Qt::LeftButton);
        QTest::mouseClick(cartesian().CalcButton, Qt::LeftButton); // w is 0 + 0i
        QVERIFY(QTest::qWaitFor([&] { return boxes == 1; }));
        m_watchdog->takeSeen();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Selected text takes the desktop's highlight pair, also in the white
    // boxes whose text colour the layout fixes. (Qt's own light palette
    // pairs white with a mid blue, below 4.5:1, so it has no row here.)
    void selectedTextReads_data() { addPaletteRows(false); }
    void selectedTextReads()
    {
        QFETCH(QPalette, palette);
        usePalette(palette);
        QStringList faults;
        for (QWidget* window : {static_cast<QWidget*>(&cartesian()), static_cast<QWidget*>(&polar())}) {
            QVERIFY(activate(*window));
            for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
                box->setFocus();
                box->setText(QStringLiteral("8888")); // as wide as fits at the layout font: the highlight is the ground
                box->selectAll();
                const Reading reading = read(box->grab().toImage(), textArea(box));
                if (reading.ground != palette.color(QPalette::Highlight) || reading.ratio() < kLegible)
                    faults << describe(box->accessibleName(), reading);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Every control the user acts on shows where it lies: its edge stands
    // out from what surrounds it by 3:1, also on the light grey ground where
    // the style's own grey edges reach 2.0:1.
    // The program's own contrast, which decides where edges are drawn, is
    // WCAG's formula on every 8-bit level of each channel, to the precision
    // of QColor's float channels.
    void programsContrastIsTheFormulas()
    {
        for (int level = 0; level < 256; ++level)
            for (const QColor colour : {QColor(level, level, level), QColor(level, 0, 0), QColor(0, level, 0),
                                        QColor(0, 0, level)})
                for (const QColor other : {QColor(Qt::white), QColor(Qt::black), QColor(0xef, 0xef, 0xef)}) {
                    const double expected = contrast(colour, other);
                    if (std::abs(contrastRatio(colour, other) - expected) > 1e-6 * expected)
                        QFAIL(qPrintable(QStringLiteral("%1 on %2: %3, not %4")
                                             .arg(colour.name(), other.name())
                                             .arg(contrastRatio(colour, other), 0, 'g', 17)
                                             .arg(expected, 0, 'g', 17)));
                }
    }

    void everyControlHasAnEdge_data() { addPaletteRows(); }
    void everyControlHasAnEdge()
    {
        QFETCH(QPalette, palette);
        usePalette(palette);
        QStringList faults;
        int parts = 0;
        for (QWidget* window : {static_cast<QWidget*>(&main()), static_cast<QWidget*>(&cartesian()),
                                static_cast<QWidget*>(&polar())}) {
            const QImage image = window->grab().toImage();
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                if (!widget->isVisible())
                    continue;
                for (const QRect& part : actedOnParts(widget)) {
                    ++parts;
                    const Reading reading = readEdge(image, inWindow(widget, part));
                    if (reading.ratio() < kEdge)
                        faults << describe(window->windowTitle() + u'/' + widget->objectName(), reading);
                }
            }
        }
        QVERIFY2(parts >= 27, qPrintable(QString::number(parts))); // the controls were found
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The edge drawn over the style's own where that falls short, and the
    // style's own left pixel for pixel where it stands out already: the
    // highlight that marks a focused box, a button focused from the keyboard
    // or the default one (blue on the light ground, yellow under high
    // contrast, but dim on the dark ground).
    void theStylesEdgeStaysWhereItStandsOut_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("kept");
        const int at = QStyle::State_Enabled;
        const int focused = at | QStyle::State_HasFocus;
        const int fromKeys = focused | QStyle::State_KeyboardFocusChange;
        const auto row = [](const char* name, const QPalette& palette, Part part, int state, bool kept) {
            QTest::newRow(name) << palette << int(part) << state << kept;
        };
        row("light box", m_light, Part::Box, at, false);
        row("light box, focused", m_light, Part::Box, focused, true);
        row("light button", m_light, Part::Button, at, false);
        row("light button, focused from the keys", m_light, Part::Button, fromKeys, true);
        row("light default button", m_light, Part::DefaultButton, at, true);
        row("light check box, checked", m_light, Part::CheckBox, at | QStyle::State_On, false);
        row("light option button", m_light, Part::OptionButton, at | QStyle::State_Off, false);
        row("light option button, focused from the keys", m_light, Part::OptionButton, fromKeys, true);
        row("light slider", m_light, Part::Slider, at, false);
        row("light slider, focused from the keys", m_light, Part::Slider, fromKeys, true);
        row("dark box, focused", darkPalette(), Part::Box, focused, false);
        row("dark option button", darkPalette(), Part::OptionButton, at | QStyle::State_Off, false);
        row("high-contrast box, focused", highContrastPalette(), Part::Box, focused, true);
        row("high-contrast slider", highContrastPalette(), Part::Slider, at, false);
    }
    void theStylesEdgeStaysWhereItStandsOut()
    {
        QFETCH(QPalette, palette);
        QFETCH(int, part);
        QFETCH(int, state);
        QFETCH(bool, kept);
        const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
        QVERIFY(style);
        const QImage own = drawnPart(style->baseStyle(), Part(part), QStyle::State(state), palette);
        const QImage drawn = drawnPart(style, Part(part), QStyle::State(state), palette);
        if (kept) {
            QCOMPARE(drawn, own);
            return;
        }
        const Change change = changeOf(own, drawn, keptArea(style, Part(part), palette, own),
                                       palette.color(QPalette::Window));
        QVERIFY2(!change.inKept,
                 qPrintable(QStringLiteral("changed at %1,%2").arg(change.inKept->x()).arg(change.inKept->y())));
        QVERIFY2(change.strongest >= kEdge, qPrintable(QString::number(change.strongest)));
    }

    // The plane's picture does not follow the desktop: white, black axes.
    void planeIsTheSameUnderEveryPalette_data() { addPaletteRows(false); }
    void planeIsTheSameUnderEveryPalette()
    {
        QFETCH(QPalette, palette);
        FieldView* field = main().Field;
        const QImage light = field->grab(field->contentsRect()).toImage();
        usePalette(palette);
        QCOMPARE(field->grab(field->contentsRect()).toImage(), light);
    }
};

QTEST_MAIN(TestPalettes)
#include "tst_palettes.moc"
