add_dependencies(${_target} nerivale)
