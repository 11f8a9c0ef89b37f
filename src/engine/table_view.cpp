#include "engine/table_view.h"

namespace {

TableView gQuietView;
TableView* gInstalledView = nullptr;

} // namespace

TableView& tableView()
{
    return gInstalledView != nullptr ? *gInstalledView : gQuietView;
}

TableView* installTableView(TableView* v)
{
    TableView* previous = gInstalledView;
    gInstalledView = v;
    return previous;
}
