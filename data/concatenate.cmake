# cmake -DOUTPUT=<file> -DPARTS=<file;file;...> -P concatenate.cmake
# Writes the parts one after the other into OUTPUT; a part that does not end with a line break
# gets one, so no row runs into the next part's first row.
set(content "")
foreach(part IN LISTS PARTS)
    file(READ ${part} text)
    if(NOT text STREQUAL "" AND NOT text MATCHES "\n$")
        string(APPEND text "\r\n")
    endif()
    string(APPEND content "${text}")
endforeach()
file(WRITE ${OUTPUT} "${content}")
