// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Keys tab of the results dialog: a keyboard whose keys are coloured by how often the player
// misses them or by how slow they are, the layout to draw it in, the weakest letters and pairs,
// the letters practised now, and a line of advice.
#include "desktop/ResultsDialog.h"

#include <QWidget>

namespace desktop {

class Keyboard : public QWidget {
public:
    enum class Colouring { Misses, Speed };

    explicit Keyboard(const KeysView& view);
    void ShowLayout(int layout);
    void ShowColouring(Colouring colouring);
    int Layout() const { return layout_; }
    // The text shown on hover over the key with this label, for tests; empty for no numbers.
    QString HoverOf(const QString& label) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct PlacedKey {
        QRectF Box;
        const KeyCap* Cap;
    };
    std::vector<PlacedKey> Place() const;

    std::vector<KeyboardView> layouts_;
    int layout_ = 0;
    Colouring colouring_ = Colouring::Misses;
};

// layout receives the layout chosen in the tab.
QWidget* MakeKeysTab(const KeysView& view, int& layout);

} // namespace desktop
