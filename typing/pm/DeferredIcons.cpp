// SPDX-FileCopyrightText: The klavirun and VOCARINP authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The style's icons read when first drawn. Qt reads a style's standard icons from image files,
// and the first such read loads every image format plugin installed (and the libraries behind
// them) to ask each whether it takes the file. A menu bar reads its extension button's icon as it
// is made, though the button shows only when the bar is too narrow for its menus: so every run
// paid for the plugins at start, for an icon it seldom shows.
#include "pm/PmInternal.h"

#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <optional>

namespace pm {
namespace {

class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle& style, QStyle::StandardPixmap which)
        : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Real().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Real().availableSizes(mode, state);
    }
    QString iconName() override { return Real().name(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(style_, which_); }

private:
    const QIcon& Real() {
        if (!real_)
            real_ = style_.standardIcon(which_);
        return *real_;
    }

    const QStyle& style_; // the proxy's base style, which outlives every icon of the proxy
    QStyle::StandardPixmap which_;
    std::optional<QIcon> real_;
};

class DeferredIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        // Only the extension buttons of bars: drawn, if ever, when a window is narrow.
        if (option == nullptr && (which == SP_ToolBarHorizontalExtensionButton ||
                                  which == SP_ToolBarVerticalExtensionButton))
            return QIcon(new DeferredIconEngine(*baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

void DeferStandardIcons() {
    if (dynamic_cast<DeferredIconStyle*>(QApplication::style()) == nullptr)
        QApplication::setStyle(new DeferredIconStyle(QApplication::style()));
}

} // namespace pm
