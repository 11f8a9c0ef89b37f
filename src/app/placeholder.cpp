void placeholder_gui() {}
