// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/KeysTab.h"

#include "desktop/QtText.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace desktop {
namespace {

// A miss rate of this or more is drawn fully red; none is green. Slowness is red at 1 (twice the
// player's average time).
constexpr double RedRate = 0.3;
constexpr double KeySize = 38;
constexpr double KeyGap = 4;

// Runs from green (hue 1/3) at 0 through yellow (1/6) at 0.5 to red (0) at 1. The clamp keeps
// larger shares at red; without it the hue would turn negative, which is no valid colour.
QColor ColourOf(double share) {
    share = std::clamp(share, 0.0, 1.0);
    return QColor::fromHsvF(static_cast<float>((1 - share) / 3), 0.55f, 0.95f);
}

// A title over a table whose columns line up: the name left, the figures right.
QLabel* ListOf(const std::string& title, const std::vector<std::vector<std::string>>& rows) {
    // The label shows rich text, so every title and cell is escaped; a letter such as "<" would
    // otherwise be read as markup.
    QString text = "<b>" + Text(title).toHtmlEscaped() + "</b><table cellspacing=\"0\">";
    for (const std::vector<std::string>& row : rows) {
        text += "<tr>";
        // Both places are filled by one call of arg(), so a cell that itself holds "%1" stays as
        // it is.
        for (std::size_t i = 0; i < row.size(); ++i)
            text += QStringLiteral("<td align=\"%1\" style=\"padding-right:12px\">%2</td>")
                        .arg(i == 0 ? "left" : "right", Text(row[i]).toHtmlEscaped());
        text += "</tr>";
    }
    text += "</table>";
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("KeysList"));
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setTextFormat(Qt::RichText);
    return label;
}

} // namespace

// The layouts are copied, so the widget does not need the view after construction, and the key
// pointers made by Place() point into its own copy.
Keyboard::Keyboard(const KeysView& view) : layouts_(view.Layouts) {
    setObjectName(QStringLiteral("Keyboard"));
    // Without layouts the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; max() makes it 0, and Place() tests for the empty list before it indexes.
    layout_ = std::clamp(view.Layout, 0, std::max(0, static_cast<int>(layouts_.size()) - 1));
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void Keyboard::ShowColouring(Colouring colouring) {
    colouring_ = colouring;
    update();
}

// An index out of range is ignored, such as the -1 a combo box reports when nothing is chosen.
// This keeps layout_ fit for the unchecked index in Place().
void Keyboard::ShowLayout(int layout) {
    if (layout >= 0 && layout < static_cast<int>(layouts_.size())) {
        layout_ = layout;
        update();
    }
}

QSize Keyboard::sizeHint() const {
    // Room for four rows of 14 keys at 42 pixels each: 588 by 168. The size policy fixes the
    // height at this hint.
    return QSize(static_cast<int>(14 * (KeySize + KeyGap)),
                 static_cast<int>(4 * (KeySize + KeyGap)));
}

// Painting, tooltips and HoverOf() all take their keys from here, so what is hovered is what was
// drawn. The boxes are worked out afresh on each call, and the Cap pointers hold only as long as
// layouts_ is unchanged.
std::vector<Keyboard::PlacedKey> Keyboard::Place() const {
    std::vector<PlacedKey> placed;
    if (layouts_.empty())
        return placed;
    const KeyboardView& keyboard = layouts_[static_cast<std::size_t>(layout_)];
    for (std::size_t row = 0; row < keyboard.Rows.size(); ++row) {
        const double indent = row < keyboard.Indent.size() ? keyboard.Indent[row] : 0;
        // An indent counts quarters of a key's pitch: 2 moves the row by 2 * 42 / 4 = 21 pixels,
        // so its first key starts at x = 25. A row without an indent starts at the gap.
        double x = KeyGap + indent * (KeySize + KeyGap) / 4;
        const double y = KeyGap + static_cast<double>(row) * (KeySize + KeyGap);
        for (const KeyCap& cap : keyboard.Rows[row]) {
            placed.push_back({QRectF(x, y, KeySize, KeySize), &cap});
            x += KeySize + KeyGap;
        }
    }
    return placed;
}

// Searches only the layout now shown and takes the first key with the label; the result is also
// empty when there is no such key.
QString Keyboard::HoverOf(const QString& label) const {
    for (const PlacedKey& key : Place())
        if (Text(key.Cap->Label) == label)
            return Text(key.Cap->Hover);
    return {};
}

void Keyboard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    painter.setFont(font);
    for (const PlacedKey& key : Place()) {
        // A miss rate of 0.15 gives 0.15 / 0.3 = 0.5, half way to red; Slowness is already on that
        // scale.
        const double measure =
            colouring_ == Colouring::Misses ? key.Cap->MissRate / RedRate : key.Cap->Slowness;
        // A negative figure means that nothing is known of the key. It has to be caught here,
        // because ColourOf() would clamp it to 0 and paint the key green.
        const bool known = measure >= 0;
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
        painter.setBrush(known ? ColourOf(measure) : palette().color(QPalette::Button));
        painter.drawRoundedRect(key.Box, 5, 5);
        // The coloured caps are light under any palette, so their letters are black and not the
        // palette's text colour, which may be light too.
        painter.setPen(known ? QColor(Qt::black) : palette().color(QPalette::PlaceholderText));
        painter.drawText(key.Box, Qt::AlignCenter, Text(key.Cap->Label));
    }
}

bool Keyboard::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (const PlacedKey& key : Place())
            if (key.Box.contains(help->pos()) && !key.Cap->Hover.empty()) {
                // Given the key's box, Qt takes the tip down as soon as the mouse leaves that key.
                QToolTip::showText(help->globalPos(), Text(key.Cap->Hover), this, key.Box.toRect());
                return true;
            }
        // Between keys, or on a key without a text, the tip of an earlier key must not linger.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

// The tab is returned without a parent, so the caller has to give it an owner; the widgets inside
// belong to the tab. A handler below keeps the reference to layout, so that variable must live as
// long as the tab can change it.
QWidget* MakeKeysTab(const KeysView& view, int& layout) {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("KeysTab"));
    auto* column = new QVBoxLayout(tab);

    auto* chooser = new QHBoxLayout;
    auto* label = new QLabel(Text(view.LayoutLabel));
    auto* layouts = new QComboBox;
    layouts->setObjectName(QStringLiteral("KeysLayout"));
    for (const KeyboardView& keyboard : view.Layouts)
        layouts->addItem(Text(keyboard.Name));
    label->setBuddy(layouts);
    chooser->addWidget(label);
    chooser->addWidget(layouts);
    auto* colourLabel = new QLabel(Text(view.ColourLabel));
    auto* colourings = new QComboBox;
    colourings->setObjectName(QStringLiteral("KeysColouring"));
    for (const std::string& colouring : view.Colourings)
        colourings->addItem(Text(colouring));
    colourLabel->setBuddy(colourings);
    chooser->addSpacing(12);
    chooser->addWidget(colourLabel);
    chooser->addWidget(colourings);
    chooser->addStretch();
    column->addLayout(chooser);

    auto* keyboard = new Keyboard(view);
    // The choice goes by position: view.Colourings must name misses first and speed second.
    QObject::connect(colourings, &QComboBox::currentIndexChanged, keyboard, [keyboard](int i) {
        keyboard->ShowColouring(i == 1 ? Keyboard::Colouring::Speed : Keyboard::Colouring::Misses);
    });
    // Set before the handler is connected, so nothing is reported by this call; the next line
    // therefore hands over the starting layout itself, which may differ from view.Layout after the
    // clamp.
    layouts->setCurrentIndex(keyboard->Layout());
    layout = keyboard->Layout();
    QObject::connect(layouts, &QComboBox::currentIndexChanged, keyboard,
                     [keyboard, &layout](int i) {
                         // The layout is read back from the keyboard instead of taken from i, so
                         // an index it refused does not reach the caller.
                         keyboard->ShowLayout(i);
                         layout = keyboard->Layout();
                     });
    column->addWidget(keyboard, 0, Qt::AlignHCenter);

    auto* lists = new QHBoxLayout;
    lists->addWidget(ListOf(view.LettersTitle, view.WeakLetters), 1);
    lists->addWidget(ListOf(view.PairsTitle, view.WeakPairs), 1);
    column->addLayout(lists, 1);

    if (!view.Practising.empty()) {
        auto* practising = new QLabel(Text(view.Practising));
        practising->setObjectName(QStringLiteral("KeysPractising"));
        column->addWidget(practising);
    }
    if (!view.Learning.empty()) {
        auto* learning = new QLabel(Text(view.Learning));
        learning->setObjectName(QStringLiteral("KeysLearning"));
        learning->setWordWrap(true);
        column->addWidget(learning);
    }
    auto* advice = new QLabel(Text(view.Advice.empty() ? view.EmptyText : view.Advice));
    advice->setObjectName(QStringLiteral("KeysAdvice"));
    advice->setWordWrap(true);
    column->addWidget(advice);
    return tab;
}

} // namespace desktop
