# cmake -DHOME=folder -P EmptyHome.cmake: makes the folder an empty home for one test run, with
# the XDG folders the test environment names (the runtime folder private, as Qt requires).
if(NOT HOME)
  message(FATAL_ERROR "EmptyHome.cmake: HOME is not set")
endif()
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME}/config ${HOME}/data ${HOME}/cache ${HOME}/runtime)
file(CHMOD ${HOME}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
