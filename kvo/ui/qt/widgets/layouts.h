// kvo/ui/qt/widgets/layouts.h
#pragma once

#include <QBoxLayout>
#include <QGridLayout>
#include <QSpacerItem>

namespace kvo::ui::qt {

// The framework's layouts: Qt's, under names of their own, constructed like them.
class GridLayout : public QGridLayout
{
    Q_OBJECT

public:
    using QGridLayout::QGridLayout;
};

class HBoxLayout : public QHBoxLayout
{
    Q_OBJECT

public:
    using QHBoxLayout::QHBoxLayout;
};

class VBoxLayout : public QVBoxLayout
{
    Q_OBJECT

public:
    using QVBoxLayout::QVBoxLayout;
};

// Empty room in a layout: (width, height, horizontal policy, vertical policy).
class SpacerItem : public QSpacerItem
{
public:
    using QSpacerItem::QSpacerItem;
};

} // namespace kvo::ui::qt
