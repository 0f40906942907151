// Only here to give the widget tests' shared precompiled headers a target of their own.
